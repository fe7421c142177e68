#pragma once

#include <string>

#include "engine/backend/gl/GlFunctions.h"

namespace engine {

// The back end's one shader pair: a textured, vertex-coloured triangle whose design-point position
// is mapped to clip space by one vec4 (scale xy, offset zw). Written in the GLSL that ES 2
// (#version 100) and desktop GL (#version 120) share.
class GlProgram {
public:
    // Fixed attribute slots, bound before linking.
    static constexpr GLuint POSITION = 0;
    static constexpr GLuint TEX_COORD = 1;
    static constexpr GLuint COLOR = 2;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links for an ES (`es`) or desktop context that is current. False with the
    // driver's message in `error` on failure.
    bool build(const GlFunctions& gl, bool es, std::string& error);
    // Deletes the program while its context is still current.
    void destroy();

    GLuint getId() const { return program_; }
    GLint getTransformLocation() const { return transform_; }
    GLint getTextureLocation() const { return texture_; }

private:
    GLuint compile(GLenum type, const char* prefix, const char* body, std::string& error);

    const GlFunctions* gl_ = nullptr;
    GLuint program_ = 0;
    GLint transform_ = -1;
    GLint texture_ = -1;
};

}  // namespace engine
