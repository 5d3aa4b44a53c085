// One linked GLSL program. A shader that fails to compile is reported once, with the
// driver's message, and stays invalid: the pass that owns it then draws nothing.
#pragma once

#include <epoxy/gl.h>

#include <initializer_list>

namespace kv {

// Describes the bound vertex array's layout: interleaved floats, attribute i taking the
// i-th count of floats, one after the other.
inline void floatAttributes(std::initializer_list<int> counts) {
  GLsizei stride = 0;
  for (int c : counts) stride += c * static_cast<GLsizei>(sizeof(float));
  GLuint index = 0;
  size_t offset = 0;
  for (int c : counts) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index++, c, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(c) * sizeof(float);
  }
}

class Log;

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links, each source after the version header of the current context
  // (shaders::header()); false (with the reason logged) when the driver refuses.
  bool build(const char* name, const char* vertexSource, const char* fragmentSource, Log& log);
  bool valid() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }
  // -1 when the program has no such uniform (the driver may drop unused ones).
  GLint location(const char* uniform) const;
  GLuint program() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace kv
