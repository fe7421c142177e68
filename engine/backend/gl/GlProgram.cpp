/*
 * Builds a shader program from two fixed shader bodies and a prefix chosen for ES or desktop GL.
 * build() compiles both, links them and looks up the uniform locations; a failed step leaves
 * program_ at 0 and a message in error. The GlFunctions passed in is kept by pointer and used
 * again by destroy(), which the destructor also calls, so it must outlive this object.
 */
#include "engine/backend/gl/GlProgram.h"

namespace engine {

namespace {
// ES needs a default float precision in fragment shaders; desktop GLSL 1.20 has no precision
// qualifiers at all, so they are defined away there.
constexpr const char* ES_PREFIX = "#version 100\nprecision mediump float;\n";
constexpr const char* DESKTOP_PREFIX =
    "#version 120\n#define lowp\n#define mediump\n#define highp\n";

// The transform scales by xy and then shifts by zw: with a scale of 0.0025 and an offset of -1, x
// = 400 lands at 0, the middle of clip space.
constexpr const char* VERTEX_BODY = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* FRAGMENT_BODY = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";
}  // namespace

GlProgram::~GlProgram() {
    destroy();
}

GLuint GlProgram::compile(GLenum type, const char* prefix, const char* body, std::string& error) {
    const GLuint shader = gl_->CreateShader(type);
    if (shader == 0) {
        error = "glCreateShader failed";
        return 0;
    }
    // The prefix goes first because #version may be preceded by nothing but white space and
    // comments; the null lengths passed below mean that both strings end at their zero byte.
    const char* sources[2] = {prefix, body};
    gl_->ShaderSource(shader, 2, sources, nullptr);
    gl_->CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        gl_->GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl_->DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::build(const GlFunctions& gl, bool es, std::string& error) {
    // Drops an earlier program through the old gl_, before that pointer is replaced.
    destroy();
    gl_ = &gl;
    const char* prefix = es ? ES_PREFIX : DESKTOP_PREFIX;
    const GLuint vertex = compile(GL_VERTEX_SHADER, prefix, VERTEX_BODY, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, prefix, FRAGMENT_BODY, error);
    if (fragment == 0) {
        gl.DeleteShader(vertex);
        return false;
    }
    program_ = gl.CreateProgram();
    if (program_ == 0) {
        error = "glCreateProgram failed";
        gl.DeleteShader(vertex);
        gl.DeleteShader(fragment);
        return false;
    }
    gl.AttachShader(program_, vertex);
    gl.AttachShader(program_, fragment);
    // Attribute locations take effect at link time, so these calls must come before LinkProgram.
    gl.BindAttribLocation(program_, POSITION, "a_position");
    gl.BindAttribLocation(program_, TEX_COORD, "a_texCoord");
    gl.BindAttribLocation(program_, COLOR, "a_color");
    gl.LinkProgram(program_);
    // The program keeps what it needs; the shader objects go with it.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        gl.GetProgramInfoLog(program_, sizeof(log), nullptr, log);
        // The log is copied before destroy(), which deletes the program it belongs to.
        error = std::string("link: ") + log;
        destroy();
        return false;
    }
    transform_ = gl.GetUniformLocation(program_, "u_transform");
    texture_ = gl.GetUniformLocation(program_, "u_texture");
    if (transform_ < 0 || texture_ < 0) {
        error = "shader uniforms missing";
        destroy();
        return false;
    }
    return true;
}

void GlProgram::destroy() {
    if (program_ != 0 && gl_ != nullptr) {
        gl_->DeleteProgram(program_);
    }
    // Back to the unbuilt state, so a second destroy() does nothing and build() can start again.
    program_ = 0;
    transform_ = -1;
    texture_ = -1;
}

}  // namespace engine
