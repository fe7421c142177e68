/*
 * Keeps the count inside the object, which deletes itself at zero.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a destroyed object");
    --referenceCount_;
    if (referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // The count stays as it is: the pool takes over a reference already held.
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
