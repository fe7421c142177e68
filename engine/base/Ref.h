#pragma once

namespace engine {

// Intrusive reference counting. An object starts with one reference owned by its creator;
// `autorelease()` hands that reference to the frame's autorelease pool, which releases it when the
// pool is drained at the end of the frame. Whoever keeps the object past the frame retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is destroyed when the last one goes.
    void release();
    // Queues one release for the next drain of the autorelease pool. Returns this for chaining.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

// Releases and nulls a pointer when it is set.
template <typename T>
inline void safeRelease(T*& object) {
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

// Retains `value`, releases the old object and stores the new one; safe when both are the same.
template <typename T>
inline void safeAssign(T*& slot, T* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = value;
}

}  // namespace engine
