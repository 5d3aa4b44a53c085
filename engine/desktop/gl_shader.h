// One linked GLSL program. A shader that fails to compile is reported once, with the
// driver's message, and stays invalid: the pass that owns it then draws nothing.
#pragma once

#include <epoxy/gl.h>

namespace kv {

class Log;

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; false (with the reason logged) when the driver refuses.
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
