/*
 * Turns shader source into a linked OpenGL program, and creates and frees the buffer names a mesh
 * is drawn from. The constructors acquire GL objects and the destructors give them back, so an
 * OpenGL context has to be current at both ends. A compile or link failure surfaces as
 * std::runtime_error with the log text read from the driver.
 */
#include "platform/window/internal/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace wl::gl {
namespace {

std::string infoLog(GLuint id, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // With no log the length is 0; the single zeroed char then makes the result a terminated empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
    program ? glGetProgramInfoLog(id, length, nullptr, text.data()) : glGetShaderInfoLog(id, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string why = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + why);
    }
    return shader;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // The shaders are only marked for deletion while attached, so they live on until the program
    // goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log is read first, because deleting the program takes its log along.
        std::string why = infoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error("shaders do not link: " + why);
    }
}

Program::~Program() { glDeleteProgram(id_); }

MeshBuffers::MeshBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
}

MeshBuffers::~MeshBuffers() {
    glDeleteBuffers(1, &indices);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &vertexArray);
}

}  // namespace wl::gl
