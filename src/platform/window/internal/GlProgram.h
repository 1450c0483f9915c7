#pragma once
// A linked vertex and fragment shader pair, and the mesh buffers drawn with it. Platform sources only.
#include <epoxy/gl.h>

#include <string>

namespace wl::gl {

class Program {
public:
    // Compiles and links; a failure throws with the driver's message.
    Program(const char* vertexSource, const char* fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// A vertex array with its vertex and index buffers.
struct MeshBuffers {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;

    MeshBuffers();
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
};

}  // namespace wl::gl
