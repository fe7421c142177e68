/*
 * Keeps a tree of reference-counted nodes and carries transforms, colour, opacity and life-cycle
 * calls down it. Children stay sorted by z and then arrival, which gives the drawing order and
 * lets a child be found by binary search. Setters mark the local transform dirty; it is rebuilt
 * when next asked for, and visit() rebuilds world transforms only where something changed. Enter,
 * exit and removal call handlers that may change the child list, so those walks check it again
 * after each call. Scheduled work and actions are held paused while a node is not running.
 */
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

// Adding 127 before dividing by 255 rounds to the nearest value: 128 * 128 gives 16511 / 255 = 64.
// Multiplying by 255 returns the other factor unchanged, so 255 serves as the neutral parent
// value.
uint8_t multiplyBytes(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
}  // namespace

// One counter serves all nodes, so no two placements share a number and children with equal z
// still have a strict order, which findChildSlot() needs.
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
    orderOfArrival_ = nextOrderOfArrival();
}

Node::~Node() {
    Director* director = Director::getInstance();
    // The scheduler and action manager are keyed by this pointer, so entries left behind would
    // refer to a destroyed node. A node that used neither skips both lookups.
    if (managed_) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    // Not guarded by managed_, which is raised by scheduling and running actions, not by adding
    // listeners.
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its parent link has to be
        // cut before the release. No onExit() or cleanup() is called from here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    hasChildren_ = false;
}

bool Node::init() {
    return true;
}

// --- position, anchor, size
// -----------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position_ == position) {
        return;
    }
    position_ = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    if (x != nullptr) {
        *x = position_.x;
    }
    if (y != nullptr) {
        *y = position_.y;
    }
}

void Node::setNormalizedPosition(const Vec2& normalized) {
    // The result is worked out once: 0.5, 0.25 in a 200 x 100 parent becomes 100, 25, and a later
    // resize of the parent does not move the node. Without a parent the node goes to 0, 0.
    const Size parentSize = parent_ != nullptr ? parent_->getContentSize() : Size::ZERO;
    setPosition(Vec2(parentSize.width * normalized.x, parentSize.height * normalized.y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) {
        return;
    }
    anchorPoint_ = anchor;
    // Derived from both the anchor and the size, so setContentSize() has to refresh it as well. A
    // 100 x 50 node with anchor 0.5, 0.5 gets 50, 25.
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchorPointForPosition_ == ignore) {
        return;
    }
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) {
        return;
    }
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
    // Called last, so an override sees the new size and anchor offset. Setting an equal size does
    // not reach it.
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
    if (scaleX_ == scaleX) {
        return;
    }
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (scaleY_ == scaleY) {
        return;
    }
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) {
        return;
    }
    rotation_ = degrees;
    markTransformDirty();
}

// --- visibility, order
// ----------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    // Hiding a node stops visit() for its whole subtree, but its scheduled updates and actions go
    // on.
    visible_ = visible;
}

void Node::setName(const std::string& name) {
    // The string is allocated on the first non-empty name and is then reused, even when the name
    // is cleared.
    if (name_ != nullptr) {
        *name_ = name;
    } else if (!name.empty()) {
        name_ = std::make_unique<std::string>(name);
    }
}

const std::string& Node::getName() const {
    // Gives unnamed nodes something that outlives the call, since the name is returned by
    // reference.
    static const std::string unnamed;
    return name_ != nullptr ? *name_ : unnamed;
}

void Node::setLocalZOrder(int z) {
    // With a parent, the change has to go through it: writing the z directly would leave the
    // parent's list out of order. Even an unchanged z moves the node behind its equals there.
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
        orderOfArrival_ = nextOrderOfArrival();
    }
}

// --- colour and opacity
// ---------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // A parent that does not cascade counts as 255. With a real opacity of 128 under a parent
    // shown at 128, the node is shown at 64.
    const uint8_t parentOpacity = (parent_ != nullptr && parent_->isCascadeOpacityEnabled())
                                      ? parent_->getDisplayedOpacity()
                                      : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    const uint8_t displayed = multiplyBytes(realOpacity_, parentOpacity);
    // The children's displayed opacity follows from this node's alone, so when it stays the
    // subtree is right as it is (an entity joining or leaving a layer at full opacity).
    if (displayed == displayedOpacity_) {
        return;
    }
    displayedOpacity_ = displayed;
    // The hook runs before the children are updated, and only when the displayed value really
    // changed.
    updateColor();
    if (cascadeOpacityEnabled_) {
        // As in onExit: the children's memory is asked for at once (the first walk of an entity
        // coming back into play).
        for (Node* child : children_) {
            __builtin_prefetch(child);
        }
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) {
        return;
    }
    cascadeOpacityEnabled_ = enabled;
    // Switching the cascade off passes 255, which brings each child back to its own opacity.
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    const Color3B parentColor = (parent_ != nullptr && parent_->isCascadeColorEnabled())
                                    ? parent_->getDisplayedColor()
                                    : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by itself: a red of 200 under a parent red of 100 is shown as 78.
    const Color3B displayed(multiplyBytes(realColor_.r, parentColor.r),
                            multiplyBytes(realColor_.g, parentColor.g),
                            multiplyBytes(realColor_.b, parentColor.b));
    // As for the opacity: an unchanged colour leaves the subtree as it is.
    if (displayed == displayedColor_) {
        return;
    }
    displayedColor_ = displayed;
    updateColor();
    if (cascadeColorEnabled_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) {
        return;
    }
    cascadeColorEnabled_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) {
        child->updateDisplayedColor(passed);
    }
}

// --- hierarchy
// ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->localZOrder_, child->tag_);
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child != nullptr) {
        addChild(child, localZOrder, child->tag_);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is refused without notice; it must be removed there first.
    if (child == nullptr || child == this || child->parent_ != nullptr) {
        return;
    }
    // Set before the insertion, because inserting into a running parent calls the child's
    // onEnter(), which may look at the tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr || child == this || child->parent_ != nullptr) {
        return;
    }
    child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // This is the parent's reference; detached() gives it back.
    child->retain();
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The newcomer has the latest arrival, so it goes after every child with z <= its own.
    const auto position = std::upper_bound(
        children_.begin(), children_.end(), z,
        [](int value, const Node* existing) { return value < existing->localZOrder_; });
    children_.insert(position, child);
    // Mirrors whether children_ is non-empty, so that walks can pass over a leaf without reading
    // the vector. Code that changes the number of children has to update it.
    hasChildren_ = true;
    child->setParent(this);
    // Without a cascade the child keeps the values it has, which were worked out against 255 and
    // white when it last left a cascading parent.
    if (cascadeOpacityEnabled_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColorEnabled_) {
        child->updateDisplayedColor(displayedColor_);
    }
    // Entering comes last, when the child is linked, sorted and tinted. If this node is not
    // running yet, the child waits for this node's own onEnter().
    if (running_ && !child->running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    const auto current = findChildSlot(child);
    if (current == children_.end()) {
        return;
    }
    // The search above needs the old z and arrival number, so both are changed only after the
    // erase. The parent's reference carries over, so there is no retain or release.
    children_.erase(current);
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    const auto position = std::upper_bound(
        children_.begin(), children_.end(), localZOrder,
        [](int value, const Node* existing) { return value < existing->localZOrder_; });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

std::vector<Node*>::iterator Node::findChildSlot(const Node* child) {
    // Children are kept sorted by z and, among equals, by order of arrival (insertChild and
    // reorderChild give a moved child the newest arrival and put it after its equals).
    const auto slot = std::lower_bound(
        children_.begin(), children_.end(), child, [](const Node* existing, const Node* wanted) {
            // Compares by the same two keys the list is sorted by; a mismatch would make the
            // binary search miss.
            if (existing->localZOrder_ != wanted->localZOrder_) {
                return existing->localZOrder_ < wanted->localZOrder_;
            }
            return existing->orderOfArrival_ < wanted->orderOfArrival_;
        });
    if (slot != children_.end() && *slot == child) {
        return slot;
    }
    // If the binary search did not land on the child, a linear search decides; a child that is not
    // in the list gives end().
    return std::find(children_.begin(), children_.end(), child);
}

// Ends the child's tie to this node but leaves children_ alone, so the caller has to take the
// pointer out of the list. The tint falls back to the child's own values, as there is no parent to
// supply one. The release comes last because it may destroy the child.
void Node::detached(Node* child) {
    child->setParent(nullptr);
    if (cascadeOpacityEnabled_) {
        child->updateDisplayedOpacity(255);
    }
    if (cascadeColorEnabled_) {
        child->updateDisplayedColor(Color3B::WHITE);
    }
    child->release();  // the parent's reference
}

void Node::detachChild(Node* child, bool doCleanup) {
    // Exit handlers may add or remove children (the child itself too, dropping the last
    // reference), so the child is held until the end and its slot looked up again afterwards.
    child->retain();
    // Exit runs while the child is still linked, so its handlers can still reach the parent and
    // the scene.
    if (running_ && child->running_) {
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    const auto slot = child->parent_ == this ? findChildSlot(child) : children_.end();
    if (slot == children_.end()) {
        // Whoever removed the child already gave back the parent's reference, so only the one held
        // here is left to drop.
        child->release();
        return;  // removed meanwhile by a handler
    }
    children_.erase(slot);
    hasChildren_ = !children_.empty();
    detached(child);
    child->release();  // the one held above
}

// Removes many children at once instead of shifting the list for each. First they all exit, then
// the gaps in children_ are closed in one pass, and last the held references are dropped. The
// caller's array is read in all three steps, so it must stay unchanged while handlers run.
void Node::removeChildren(Node* const* children, std::size_t count, bool cleanup) {
    if (children == nullptr) {
        return;
    }
    prefetchSubtrees(children, count);
    // Each leaving child is held and marked, then exits and is cleaned up in the given order.
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = children[i];
        // The leaving_ test keeps a child that is listed twice, or is already on its way out, from
        // exiting again.
        if (child == nullptr || child->parent_ != this || child->leaving_) {
            continue;
        }
        child->retain();
        child->leaving_ = true;
        if (running_ && child->running_) {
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
    // The vector is static and keeps its capacity, so this allocates on the first call and does
    // nothing afterwards.
    slots.reserve(MAX_SLOTS);
    slots.clear();
    bool bySearch = count <= MAX_SLOTS;
    for (std::size_t i = 0; bySearch && i < count; ++i) {
        Node* child = children[i];
        if (child != nullptr && child->leaving_ && child->parent_ == this) {
            const auto slot = findChildSlot(child);
            if (slot != children_.end()) {
                slots.push_back(static_cast<std::size_t>(slot - children_.begin()));
            }
        }
    }
    if (bySearch) {
        // The pass below walks the gaps from front to back, so the slots must be in ascending
        // order.
        std::sort(slots.begin(), slots.end());
        // A child listed twice yields its slot twice, and detaching it twice would release the
        // parent's reference twice.
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    }
    if (!bySearch) {
        std::size_t kept = 0;
        for (Node* child : children_) {
            if (child->leaving_ && child->parent_ == this) {
                detached(child);
            } else {
                // The write position never gets ahead of the read position, so no unread child is
                // overwritten.
                children_[kept++] = child;
            }
        }
        children_.resize(kept);
        hasChildren_ = kept > 0;
    } else if (!slots.empty()) {
        // With A B C D E F and slots 1 and 3: B is detached and C moves to 1, then D is detached
        // and E F move to 2 and 3, leaving A C E F. Writes stay below the next slot to be read,
        // and copying forwards suits ranges that move towards the front.
        std::size_t kept = slots.front();
        for (std::size_t s = 0; s < slots.size(); ++s) {
            detached(children_[slots[s]]);
            const std::size_t from = slots[s] + 1;
            const std::size_t to = s + 1 < slots.size() ? slots[s + 1] : children_.size();
            std::copy(children_.begin() + static_cast<std::ptrdiff_t>(from),
                      children_.begin() + static_cast<std::ptrdiff_t>(to),
                      children_.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += to - from;
        }
        children_.resize(kept);
        hasChildren_ = kept > 0;
    }
    // Waiting until children_ is consistent again means that a destructor started by these
    // releases finds a finished list.
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = children[i];
        if (child != nullptr && child->leaving_) {
            child->leaving_ = false;
            child->release();  // the one held above
        }
    }
}

// These are hints to the processor and change no result. Null entries are allowed, and nodes
// without children are skipped.
void Node::prefetchSubtrees(Node* const* nodes, std::size_t count) {
    // The exits below walk the subtrees one after another, and what they read has often not
    // been touched for seconds (a pool's entity and the dozen sprites it only shows). Asked for
    // level by level, the memory of all of them arrives together instead of one entity's chain
    // of child list, list storage and children at a time.
    for (std::size_t i = 0; i < count; ++i) {
        if (nodes[i] != nullptr && nodes[i]->hasChildren_) {
            __builtin_prefetch(&nodes[i]->children_);
        }
    }
    // With 8-byte pointers this is 8, so a list of 20 children is requested at indices 0, 8 and
    // 16.
    constexpr std::size_t POINTERS_PER_LINE = 64 / sizeof(Node*);
    for (std::size_t i = 0; i < count; ++i) {
        if (nodes[i] != nullptr && nodes[i]->hasChildren_) {
            const std::vector<Node*>& list = nodes[i]->children_;
            for (std::size_t j = 0; j < list.size(); j += POINTERS_PER_LINE) {
                __builtin_prefetch(list.data() + j);
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (nodes[i] != nullptr && nodes[i]->hasChildren_) {
            for (const Node* child : nodes[i]->children_) {
                __builtin_prefetch(child);
            }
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
    // The list is read afresh each round because handlers may change it; a child added by an exit
    // handler is removed too. Taking the last one avoids shifting the rest.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        // The parent may hold the last reference, in which case this node is destroyed before the
        // call returns.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; when several share the tag, the first in z order wins.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->getName() == name) {
            return child;
        }
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    return children_;
}

void Node::setParent(Node* parent) {
    // Sets the link alone; the list entry and the reference are the caller's business.
    parent_ = parent;
    markTransformDirty();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    // Gives null when the topmost node is not a Scene, as in a subtree that has not been added to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- life cycle
// -----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set first, because resume() only wakes the scheduler and actions of a running node, and
    // children added by handlers further down must enter at once.
    running_ = true;
    resume();
    // A subclass's resume() may keep its own flag only; what Node paused must still run.
    if (!paused_) {
        resumeSchedulerAndActions();
    }
    // By index: a child's onEnter may add siblings (addChild enters them) or remove some. When
    // the list changed around the child, start over so no shifted sibling is skipped; those
    // already entered are passed over.
    for (std::size_t i = 0; hasChildren_ && i < children_.size();) {
        Node* child = children_[i];
        if (child->running_) {
            ++i;
            continue;
        }
        child->onEnter();
        // If A's handler inserts Z in front of it, A is no longer at i, so the walk restarts: Z
        // and A are passed over as running, and the next child enters.
        i = (i < children_.size() && children_[i] == child) ? i + 1 : 0;
    }
}

void Node::onEnterTransitionDidFinish() {
    if (!hasChildren_) {
        return;
    }
    // Unlike onEnter(), this has no running check and does not restart, so a handler that shifts
    // the list can change which siblings are reached.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    if (hasChildren_) {
        // The children are read one after another below; asking for all of them first lets
        // their memory arrive together (a pooled entity leaving holds a dozen sprites).
        for (Node* child : children_) {
            __builtin_prefetch(child);
        }
    }
    // As in onEnter: an exit handler may remove siblings (a pool detaching its entities).
    for (std::size_t i = 0; hasChildren_ && i < children_.size();) {
        Node* child = children_[i];
        if (!child->running_) {
            ++i;
            continue;
        }
        child->onExit();
        i = (i < children_.size() && children_[i] == child) ? i + 1 : 0;
    }
    // Children have left by now, so their exit handlers still saw this node as running.
    running_ = false;
    // Sets paused_ as well, so the node stays paused until it is resumed or enters again.
    pause();
    pauseSchedulerAndActions();
}

// Clears actions and callbacks through the whole subtree. Scheduled updates go too, so a node that
// is to be added again has to schedule its own anew, as MotionStreak does in onEnter().
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; hasChildren_ && i < children_.size(); ++i) {
        children_[i]->cleanup();
    }
}

// --- update and scheduling
// ------------------------------------------------------------------------

void Node::update(float /*dt*/) {}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // From here on, pausing, resuming, cleanup and destruction deal with the scheduler and action
    // manager for this node.
    managed_ = true;
    // Work scheduled before the node enters is registered as paused, and onEnter() starts it.
    scheduler()->scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return scheduler()->isUpdateScheduled(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    managed_ = true;
    scheduler()->schedule(callback, this, interval, !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (managed_) {
        scheduler()->unscheduleAllForTarget(this);
    }
}

void Node::pause() {
    // Affects this node alone; its children keep running.
    paused_ = true;
    pauseSchedulerAndActions();
}

void Node::resume() {
    // onEnter() calls this each time, so a pause made before the node enters does not last beyond
    // that. While the node is not running, only the flag changes.
    paused_ = false;
    if (running_) {
        resumeSchedulerAndActions();
    }
}

void Node::pauseSchedulerAndActions() {
    if (!managed_) {
        return;
    }
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (!managed_) {
        return;
    }
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions
// --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    managed_ = true;
    // An action given to a node that is not running waits, paused, until the node enters.
    actionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) {
    // An action started on another node is left alone.
    if (action != nullptr && action->getOriginalTarget() == this) {
        actionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    if (managed_) {
        actionManager()->removeAllActionsFromTarget(this);
    }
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
    // Built on demand, so several setter calls in a row cost one rebuild.
    if (transformDirty_) {
        Vec2 position = position_;
        // Here position_ means the bottom-left corner, while scale and rotation still turn on the
        // anchor. For a 100 x 50 node at 0, 0 with a centred anchor, the x offset is 50 - 50 = 0
        // at scale 1 and 50 - 100 = -50 at scale 2, so it grows evenly to both sides.
        if (ignoreAnchorPointForPosition_) {
            position += anchorPointInPoints_;
        }
        float cosine = 1.0f;
        float sine = 0.0f;
        // Most of the trigonometry is avoided for the common unrotated node, which keeps an exact
        // cosine of 1 and sine of 0.
        if (rotation_ != 0.0f) {
            const float radians = rotation_ * static_cast<float>(std::numbers::pi) / 180.0f;
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        // translate(position) · rotate(clockwise) · scale · translate(−anchor)
        const float a = cosine * scaleX_;
        // The minus sign makes positive degrees turn clockwise with y pointing up: at 90 degrees
        // the node's x axis maps to 0, -1.
        const float b = -sine * scaleX_;
        const float c = sine * scaleY_;
        const float d = cosine * scaleY_;
        const Vec2& anchor = anchorPointInPoints_;
        // The offset is chosen so that the anchor, once scaled and rotated, lands exactly on
        // position.
        transform_ = AffineTransform(a, b, c, d, position.x - (a * anchor.x + c * anchor.y),
                                     position.y - (b * anchor.x + d * anchor.y));
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Built from the local transforms up to the root, not from worldTransform_, which is only as
    // fresh as the last visit. Each parent goes on the left, so it is applied after its child's
    // transform.
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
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
    // Measures from the anchor instead of the bottom-left corner: a world point on the anchor
    // gives 0, 0.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's space and covers this node's own content size; children
    // reaching beyond it are not included.
    return getNodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- drawing
// --------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint32_t parentFlags) {
    if (!visible_) {
        // Remember a parent's change so the world transform is rebuilt when shown again.
        if ((parentFlags & FLAGS_TRANSFORM_DIRTY) != 0) {
            transformChangedForVisit_ = true;
        }
        return;
    }
    uint32_t flags = parentFlags;
    // The first visit counts as a change, because worldTransform_ has not been worked out yet.
    if (transformChangedForVisit_ || !visitedOnce_) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    // Kept as a member so that draw() can tell whether cached world-space vertices, such as
    // LayerColor's, are still valid.
    worldTransformDirtyInVisit_ = (flags & FLAGS_TRANSFORM_DIRTY) != 0;
    if (worldTransformDirtyInVisit_) {
        worldTransform_ = parentToWorld * getNodeToParentTransform();
    }
    // Cleared before draw() and the children run, so a change raised during them is kept for the
    // next visit.
    transformChangedForVisit_ = false;
    visitedOnce_ = true;

    std::size_t i = 0;
    // Read once, so draw() and the visits below must not add or remove children of this node.
    const std::size_t count = children_.size();
    // Relies on the sorted list: with children at z -1, 0 and 2, the first is drawn behind this
    // node and the other two in front. The flags go along, so a moved parent makes its visible
    // descendants rebuild too.
    for (; i < count && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, worldTransform_, flags);
    }
    draw(renderer, worldTransform_);
    for (; i < count; ++i) {
        children_[i]->visit(renderer, worldTransform_, flags);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

}  // namespace engine
