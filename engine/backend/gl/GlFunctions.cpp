/*
 * Fills the table of GL entry points by asking the loader for each listed name, stopping at the
 * first one it cannot find.
 */
#include "engine/backend/gl/GlFunctions.h"

namespace engine {

bool GlFunctions::load(GlProcLoader loader, const char** missing) {
    if (loader == nullptr) {
        if (missing != nullptr) {
            *missing = "a loader";
        }
        return false;
    }
#define ENGINE_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (name == nullptr) {                             \
        if (missing != nullptr) {                      \
            *missing = "gl" #name;                     \
        }                                              \
        return false;                                  \
    }
    // The Clear entry, for example, looks up "glClear". After a failure the pointers loaded before
    // it stay set.
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace engine
