#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// The scene-graph node. Positions are in the parent's space (design points, origin bottom-left);
// rotation is in degrees, clockwise-positive as drawn. A parent retains its children.
//
// Transforms are cached: the node-to-parent transform is rebuilt only after a setter changed it,
// and visiting passes a dirty flag down so a static scene recomputes and allocates nothing.
//
// Children are kept sorted by local z-order; equal z keep the order in which they were added
// (or last had their z set). Visiting draws children with negative z, then the node, then the
// rest.
class alignas(64) Node : public Ref {
public:
    // Flags passed down by visit().
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;

    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    // --- position, anchor, size -----------------------------------------------------------------

    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position given as a fraction of the parent's content size (applied at once; the parent
    // must be set).
    void setNormalizedPosition(const Vec2& normalized);

    // Anchor in fractions of the content size: the point that sits at the position and around
    // which the node rotates and scales.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When set, the position places the node's bottom-left corner instead of its anchor; the
    // anchor still is the pivot of rotation and scale. Layers and scenes default to true.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // --- scale, rotation ------------------------------------------------------------------------

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the game scales uniformly).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- visibility, order, identity ------------------------------------------------------------

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Arrival counter used to keep ties stable; refreshed when the node is added or its z set.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name);
    // Empty for a node that was never named.
    const std::string& getName() const;
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- colour and opacity ---------------------------------------------------------------------

    // The node's own opacity; what is drawn is the displayed opacity, which is the own opacity
    // times the parent's displayed opacity when cascading is enabled on the parent.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // When enabled, this node's displayed opacity multiplies into its children's.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }

    // --- hierarchy ------------------------------------------------------------------------------

    // Adds a child (retained). A child that already has a parent, or null, is refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes a child: it leaves the running scene (onExit), is cleaned up when asked (actions
    // stopped, callbacks unscheduled, recursively) and released.
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes several children at once, each as removeChild would (exit, clean-up when asked,
    // release), closing the gaps in one pass over the children: for a pool letting many of its
    // entities go in the same frame. Null entries and nodes that are not children are skipped.
    void removeChildren(Node* const* children, std::size_t count, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Changes a child's z and moves it behind its new equals.
    virtual void reorderChild(Node* child, int localZOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in draw order (sorted by z, ties in arrival order).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }

    virtual void setParent(Node* parent);
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // --- life cycle -----------------------------------------------------------------------------

    // Called when the node (or an ancestor) enters a running scene: the node runs, resume() is
    // called (virtual), then the children enter.
    virtual void onEnter();
    // Called once the whole subtree has entered.
    virtual void onEnterTransitionDidFinish();
    // Called when the node (or an ancestor) leaves the running scene: the children exit first,
    // then pause() is called (virtual). Off-scene, a node's actions and updates never run, even
    // when a subclass's pause() does not call this one.
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and unschedules callbacks of this node and all descendants.
    virtual void cleanup();

    // --- per-frame update and scheduling --------------------------------------------------------

    // Called once per frame while the update is scheduled, running and not paused.
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    // A keyed callback every `interval` seconds (0 = every frame).
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses this node's actions, scheduled update and callbacks (not its children's), and its
    // touch listeners. Entering the running scene calls resume(), so a pause lasts while the
    // node stays in the scene.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- actions --------------------------------------------------------------------------------

    // Runs an action on this node (retained by the action manager). Returns the action.
    virtual Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- transforms -----------------------------------------------------------------------------

    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like the above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    virtual Rect getBoundingBox() const;

    // --- drawing --------------------------------------------------------------------------------

    // Walks the subtree in draw order. parentToWorld: the parent's node-to-world transform;
    // parentFlags: FLAGS_TRANSFORM_DIRTY when it changed since the last visit. Invisible nodes
    // draw nothing, children included. Allocates nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint32_t parentFlags);
    // Draws this node alone. Node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // The node-to-world transform computed by the last visit.
    const AffineTransform& getVisitedWorldTransform() const { return worldTransform_; }
    // True during draw() when the world transform changed since the previous visit (so cached
    // vertices must be rebuilt).
    bool isWorldTransformDirtyInVisit() const { return worldTransformDirtyInVisit_; }

    // Children are kept sorted as they are added and reordered; nothing to do. Kept for
    // callers that sort before reading getChildren().
    void sortAllChildren() {}

protected:
    Node();

    // Called after the displayed colour or opacity changed (subclasses rebuild vertex colours).
    virtual void updateColor() {}
    // Called after the content size changed.
    virtual void onContentSizeChanged() {}

    void markTransformDirty() {
        transformDirty_ = true;
        transformChangedForVisit_ = true;
    }

    // Order of addition shared by all nodes.
    static uint64_t nextOrderOfArrival();

    // The fields are grouped by when they are read, so that a frame touches as few cache lines
    // of a node as it can (a busy scene holds tens of thousands of nodes, most of them sprites
    // that only come and go with their entity). With the node aligned to a line:
    // line 0: what the per-frame update of an entity and the walks of a subtree entering or
    //         leaving the scene read (order keys, position, size, rotation, anchor, flags);
    // line 1: the children and the parent, the rest of the transform's inputs, colour and
    //         opacity;
    // then the cached transforms and what is read rarely.
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Vec2 position_;
    Size contentSize_;
    float rotation_ = 0.0f;
    bool running_ = false;
    bool paused_ = false;
    bool leaving_ = false;  // marked by removeChildren while its parent lets it go
    bool visible_ = true;
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;
    mutable bool transformDirty_ = true;
    bool transformChangedForVisit_ = true;
    // Set once anything was scheduled or run on this node (never cleared): until then pausing,
    // resuming and cleaning it up need not ask the scheduler or the action manager.
    bool managed_ = false;
    // !children_.empty(), kept beside the flags: the walks pass over a leaf (most sprites)
    // without reading its child list.
    bool hasChildren_ = false;
    Vec2 anchorPoint_;

    std::vector<Node*> children_;  // kept sorted by (z, arrival)
    Node* parent_ = nullptr;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec2 anchorPointInPoints_;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool ignoreAnchorPointForPosition_ = false;
    bool worldTransformDirtyInVisit_ = true;
    bool visitedOnce_ = false;
    int tag_ = INVALID_TAG;

    mutable AffineTransform transform_;
    AffineTransform worldTransform_;
    uint64_t eventDrawOrder_ = 0;  // set by the event dispatcher before a touch dispatch
    void* userData_ = nullptr;
    // Few nodes are named; the name is kept out of line so the rest of a node stays compact.
    std::unique_ptr<std::string> name_;

private:
    friend class EventDispatcher;
    // Both mark the nodes they are handed (managed_).
    friend class ActionManager;
    friend class Scheduler;

    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool doCleanup);
    // Where the child sits in _children (kept sorted by z, then order of arrival), or end().
    std::vector<Node*>::iterator findChildSlot(const Node* child);
    void detached(Node* child);
    // Asks for the memory the exits of these nodes' subtrees read (two levels down).
    static void prefetchSubtrees(Node* const* nodes, std::size_t count);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
};

}  // namespace engine
