// Compiling and linking GLSL programs, with the driver's log on failure.
#include "engine/desktop/gl_shader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/desktop/shader_sources.h"

namespace kv {

namespace {

// Turns a vertex and a fragment source into the one program a GlShader owns. build() has compile()
// make each stage, links the two and stores the result only once linking succeeds, so program_ is
// either 0 or a linked program. When a step fails, the text infoLog() fetches from the driver goes
// to the log.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing null: "oops\n" reports 6, and the trimming below leaves "oops".
  // A length of 0 still gets one byte, trimmed to an empty string.
  std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint compile(GLenum stage, const char* source, const char* name, Log& log) {
  GLuint shader = glCreateShader(stage);
  // The header goes first because GLSL wants its version line before any other code.
  const char* parts[] = {shaders::header(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log.error(std::string("renderer: the ") + name +
              (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
              " shader does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* name, const char* vertexSource, const char* fragmentSource,
                     Log& log) {
  // The old program goes before compiling, so a failed rebuild leaves the shader invalid.
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, log);
  // Skipped after a vertex failure, so only that error is logged.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name, log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here; GL frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log.error(std::string("renderer: the ") + name +
              " shader does not link: " + infoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

GLint GlShader::location(const char* uniform) const {
  // GL ignores uniform values set at location -1.
  return program_ ? glGetUniformLocation(program_, uniform) : -1;
}

}  // namespace kv
