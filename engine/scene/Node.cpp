#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

uint8_t multiplyBytes(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
}  // namespace

uint64_t Node::nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() {
    _orderOfArrival = nextOrderOfArrival();
}

Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
}

bool Node::init() {
    return true;
}

// --- position, anchor, size
// -----------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (_position == position) {
        return;
    }
    _position = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x != nullptr) {
        *x = _position.x;
    }
    if (y != nullptr) {
        *y = _position.y;
    }
}

void Node::setNormalizedPosition(const Vec2& normalized) {
    const Size parentSize = _parent != nullptr ? _parent->getContentSize() : Size::ZERO;
    setPosition(Vec2(parentSize.width * normalized.x, parentSize.height * normalized.y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) {
        return;
    }
    _anchorPoint = anchor;
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) {
        return;
    }
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) {
        return;
    }
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    markTransformDirty();
    onContentSizeChanged();
}

// --- scale, rotation
// ------------------------------------------------------------------------------

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (_scaleX == scaleX) {
        return;
    }
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (_scaleY == scaleY) {
        return;
    }
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (_rotation == degrees) {
        return;
    }
    _rotation = degrees;
    markTransformDirty();
}

// --- visibility, order
// ----------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    _visible = visible;
}

void Node::setLocalZOrder(int z) {
    if (_parent != nullptr) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
        _orderOfArrival = nextOrderOfArrival();
    }
}

// --- colour and opacity
// ---------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    const uint8_t parentOpacity = (_parent != nullptr && _parent->isCascadeOpacityEnabled())
                                      ? _parent->getDisplayedOpacity()
                                      : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyBytes(_realOpacity, parentOpacity);
    updateColor();
    if (_cascadeOpacityEnabled) {
        // As in onExit: the children's memory is asked for at once (the first walk of an entity
        // coming back into play).
        for (Node* child : _children) {
            __builtin_prefetch(child);
        }
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    _cascadeOpacityEnabled = enabled;
    const uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    const Color3B parentColor = (_parent != nullptr && _parent->isCascadeColorEnabled())
                                    ? _parent->getDisplayedColor()
                                    : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(multiplyBytes(_realColor.r, parentColor.r),
                              multiplyBytes(_realColor.g, parentColor.g),
                              multiplyBytes(_realColor.b, parentColor.b));
    updateColor();
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    _cascadeColorEnabled = enabled;
    const Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) {
        child->updateDisplayedColor(passed);
    }
}

// --- hierarchy
// ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->_localZOrder, child->_tag);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child != nullptr) {
        addChild(child, localZOrder, child->_tag);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr || child == this || child->_parent != nullptr) {
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr || child == this || child->_parent != nullptr) {
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    // The newcomer has the latest arrival, so it goes after every child with z <= its own.
    const auto position = std::upper_bound(
        _children.begin(), _children.end(), z,
        [](int value, const Node* existing) { return value < existing->_localZOrder; });
    _children.insert(position, child);
    child->setParent(this);
    if (_cascadeOpacityEnabled) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(_displayedColor);
    }
    if (_running && !child->_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    const auto current = findChildSlot(child);
    if (current == _children.end()) {
        return;
    }
    _children.erase(current);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    const auto position = std::upper_bound(
        _children.begin(), _children.end(), localZOrder,
        [](int value, const Node* existing) { return value < existing->_localZOrder; });
    _children.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

std::vector<Node*>::iterator Node::findChildSlot(const Node* child) {
    // Children are kept sorted by z and, among equals, by order of arrival (insertChild and
    // reorderChild give a moved child the newest arrival and put it after its equals).
    const auto slot = std::lower_bound(
        _children.begin(), _children.end(), child, [](const Node* existing, const Node* wanted) {
            if (existing->_localZOrder != wanted->_localZOrder) {
                return existing->_localZOrder < wanted->_localZOrder;
            }
            return existing->_orderOfArrival < wanted->_orderOfArrival;
        });
    if (slot != _children.end() && *slot == child) {
        return slot;
    }
    return std::find(_children.begin(), _children.end(), child);
}

void Node::detached(Node* child) {
    child->setParent(nullptr);
    if (_cascadeOpacityEnabled) {
        child->updateDisplayedOpacity(255);
    }
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
    child->release();  // the parent's reference
}

void Node::detachChild(Node* child, bool doCleanup) {
    // Exit handlers may add or remove children (the child itself too, dropping the last
    // reference), so the child is held until the end and its slot looked up again afterwards.
    child->retain();
    if (_running && child->_running) {
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    const auto slot = child->_parent == this ? findChildSlot(child) : _children.end();
    if (slot == _children.end()) {
        child->release();
        return;  // removed meanwhile by a handler
    }
    _children.erase(slot);
    detached(child);
    child->release();  // the one held above
}

void Node::removeChildren(Node* const* children, std::size_t count, bool cleanup) {
    if (children == nullptr) {
        return;
    }
    // Each leaving child is held and marked, then exits and is cleaned up in the given order.
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = children[i];
        if (child == nullptr || child->_parent != this || child->_leaving) {
            continue;
        }
        child->retain();
        child->_leaving = true;
        if (_running && child->_running) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
    }
    // The leaving children's slots, found by search (a child that a handler removed meanwhile
    // is no longer here), then one pass that closes the gaps without reading the others. More
    // children than the scratch holds take one pass that reads every child instead.
    constexpr std::size_t MAX_SLOTS = 1024;
    static std::vector<std::size_t> slots;  // the engine's scene runs on one thread
    slots.reserve(MAX_SLOTS);
    slots.clear();
    bool bySearch = count <= MAX_SLOTS;
    for (std::size_t i = 0; bySearch && i < count; ++i) {
        Node* child = children[i];
        if (child != nullptr && child->_leaving && child->_parent == this) {
            const auto slot = findChildSlot(child);
            if (slot != _children.end()) {
                slots.push_back(static_cast<std::size_t>(slot - _children.begin()));
            }
        }
    }
    if (bySearch) {
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    }
    if (!bySearch) {
        std::size_t kept = 0;
        for (Node* child : _children) {
            if (child->_leaving && child->_parent == this) {
                detached(child);
            } else {
                _children[kept++] = child;
            }
        }
        _children.resize(kept);
    } else if (!slots.empty()) {
        std::size_t kept = slots.front();
        for (std::size_t s = 0; s < slots.size(); ++s) {
            detached(_children[slots[s]]);
            const std::size_t from = slots[s] + 1;
            const std::size_t to = s + 1 < slots.size() ? slots[s + 1] : _children.size();
            std::copy(_children.begin() + static_cast<std::ptrdiff_t>(from),
                      _children.begin() + static_cast<std::ptrdiff_t>(to),
                      _children.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += to - from;
        }
        _children.resize(kept);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = children[i];
        if (child != nullptr && child->_leaving) {
            child->_leaving = false;
            child->release();  // the one held above
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) {
        detachChild(_children.back(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    return _children;
}

void Node::setParent(Node* parent) {
    _parent = parent;
    markTransformDirty();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- life cycle
// -----------------------------------------------------------------------------------

void Node::onEnter() {
    _running = true;
    resume();
    // A subclass's resume() may keep its own flag only; what Node paused must still run.
    if (!_paused) {
        resumeSchedulerAndActions();
    }
    // By index: a child's onEnter may add siblings (addChild enters them) or remove some. When
    // the list changed around the child, start over so no shifted sibling is skipped; those
    // already entered are passed over.
    for (std::size_t i = 0; i < _children.size();) {
        Node* child = _children[i];
        if (child->_running) {
            ++i;
            continue;
        }
        child->onEnter();
        i = (i < _children.size() && _children[i] == child) ? i + 1 : 0;
    }
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // The children are read one after another below; asking for all of them first lets their
    // memory arrive together (a pooled entity leaving holds a dozen sprites).
    for (Node* child : _children) {
        __builtin_prefetch(child);
    }
    // As in onEnter: an exit handler may remove siblings (a pool detaching its entities).
    for (std::size_t i = 0; i < _children.size();) {
        Node* child = _children[i];
        if (!child->_running) {
            ++i;
            continue;
        }
        child->onExit();
        i = (i < _children.size() && _children[i] == child) ? i + 1 : 0;
    }
    _running = false;
    pause();
    pauseSchedulerAndActions();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->cleanup();
    }
}

// --- update and scheduling
// ------------------------------------------------------------------------

void Node::update(float /*dt*/) {}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, priority, !_running || _paused);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return scheduler()->isUpdateScheduled(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, !_running || _paused, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    _paused = true;
    pauseSchedulerAndActions();
}

void Node::resume() {
    _paused = false;
    if (_running) {
        resumeSchedulerAndActions();
    }
}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions
// --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    actionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAction(Action* action) {
    if (action != nullptr && action->getOriginalTarget() == this) {
        actionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- transforms
// -----------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        Vec2 position = _position;
        if (_ignoreAnchorPointForPosition) {
            position += _anchorPointInPoints;
        }
        float cosine = 1.0f;
        float sine = 0.0f;
        if (_rotation != 0.0f) {
            const float radians = _rotation * static_cast<float>(std::numbers::pi) / 180.0f;
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        // translate(position) · rotate(clockwise) · scale · translate(−anchor)
        const float a = cosine * _scaleX;
        const float b = -sine * _scaleX;
        const float c = sine * _scaleY;
        const float d = cosine * _scaleY;
        const Vec2& anchor = _anchorPointInPoints;
        _transform = AffineTransform(a, b, c, d, position.x - (a * anchor.x + c * anchor.y),
                                     position.y - (b * anchor.x + d * anchor.y));
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* node = _parent; node != nullptr; node = node->_parent) {
        transform = node->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// --- drawing
// --------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    if (!_visible) {
        // Remember a parent's change so the world transform is rebuilt when shown again.
        if ((parentFlags & FLAGS_TRANSFORM_DIRTY) != 0) {
            _transformChangedForVisit = true;
        }
        return;
    }
    uint32_t flags = parentFlags;
    if (_transformChangedForVisit || !_visitedOnce) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    _worldTransformDirtyInVisit = (flags & FLAGS_TRANSFORM_DIRTY) != 0;
    if (_worldTransformDirtyInVisit) {
        _worldTransform = parentToWorld * getNodeToParentTransform();
    }
    _transformChangedForVisit = false;
    _visitedOnce = true;

    std::size_t i = 0;
    const std::size_t count = _children.size();
    for (; i < count && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, _worldTransform, flags);
    }
    draw(renderer, _worldTransform);
    for (; i < count; ++i) {
        _children[i]->visit(renderer, _worldTransform, flags);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

}  // namespace engine
