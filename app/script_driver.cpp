// Script commands, in the order the help text lists them.
#include "app/script_driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/store/preferences_store.h"
#include "engine/ui/ui.h"
#include "game/core/game.h"

namespace kv::app {

namespace {

// Runs a script of one-line commands against a Session and reports the first thing that goes
// wrong. run collects the commands and sends each through execute twice: first with checking_ set,
// when a command looks only at its own words and returns before it touches the session, then for
// real. Errors found below run are thrown as ScriptError, and run turns them into a message with
// the line number and an exit status. Frames pass through frames(), which moves the wall clock
// along with the game. Commands on the store or platform open the session themselves, while those
// on the running game need an earlier launch.
struct ScriptError {
  int status;  // 1 runtime, 2 malformed
  std::string message;
};

// For mistakes visible in the words alone. Call it before execute's checking_ return, or the
// mistake comes to light only after earlier commands have run.
[[noreturn]] void malformed(const std::string& m) {
  throw ScriptError{2, m};
}
// For what depends on the state of the run, such as a missing object, so it belongs after the
// checking_ return. Neither helper returns, which is why callers use a pointer right after testing
// it.
[[noreturn]] void failed(const std::string& m) {
  throw ScriptError{1, m};
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream ss(line);
  for (std::string s; ss >> s;) w.push_back(s);
  return w;
}

// The rest of the line after the first n words, as written (VALUE may hold spaces).
std::string restAfter(const std::string& line, size_t n) {
  // Walks past n words, then drops exactly one separator. With n = 3, "set string name  Ann Lee"
  // (two spaces before Ann) gives " Ann Lee": the second space belongs to the value. Blanks at the
  // end are cut, and a line with nothing more gives an empty string.
  size_t i = 0;
  for (size_t k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  if (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::string r = line.substr(std::min(i, line.size()));
  while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.pop_back();
  return r;
}

// The whole word must be the number, so "5x", "-1" and an empty word are refused. `what` is the
// command named in the message.
long parseCount(const std::string& s, const char* what) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size() || v < 0)
    malformed(std::string(what) + " takes a whole number of 0 or more, not \"" + s + "\"");
  return v;
}

double parseNumber(const std::string& s, const char* what) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reads "inf" and "nan" as numbers; neither could serve as a clock time or be turned
  // into a count of frames.
  if (ec != std::errc{} || p != s.data() + s.size() || !std::isfinite(v))
    malformed(std::string(what) + " takes a number, not \"" + s + "\"");
  return v;
}

std::string formatFloat(float f) {
  // Whole values are written without point or exponent: 3.0 gives "3". The limit keeps the cast
  // within long long, and infinity and NaN fail the test. The rest gets the shortest text that
  // reads back as the same float, so 0.1f gives "0.1" and not the digits of its nearest double.
  if (f == std::floor(f) && std::fabs(f) < 1e15f) {
    std::ostringstream ss;
    ss << static_cast<long long>(f);
    return ss.str();
  }
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, p);
}

// Numbers are written as query writes them for `key`, so a number seen in a dump can be copied
// into an expect.
std::string formatStored(const StoredValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  return formatFloat(std::get<float>(v));
}

}  // namespace

ScriptDriver::ScriptDriver(const Options& options, ManualClock& clock, DesktopWindow* window,
                           std::ostream& out, std::ostream& err)
    : options_(options),
      clock_(clock),
      session_(options, clock, window),
      out_(out),
      err_(err),
      clockBase_(clock.now()) {}

// Stops at the first error and returns its status, or 0. Exceptions of other types pass through to
// the caller.
int ScriptDriver::run(std::istream& script) {
  // Every command with its line number; blank lines and comments drop out.
  std::vector<std::pair<int, std::string>> commands;
  std::string line;
  // Counts every line, dropped ones too, so the number in a message is the one an editor shows.
  for (int number = 1; std::getline(script, line); ++number) {
    // Scripts with Windows line ends leave a carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // A # counts as a comment only at the start of a line, because paths such as a/#2 use it too.
    // Blank lines must not get through: execute reads the first word without testing for one.
    if (first == std::string::npos || line[first] == '#') continue;
    commands.emplace_back(number, line.substr(first));
  }
  try {
    // First the whole script is checked: a malformed line stops it before anything ran.
    checking_ = true;
    for (const auto& [number, command] : commands) {
      // Kept in a member so that the catch below can name the line.
      lineNo_ = number;
      execute(command);
    }
    checking_ = false;
    for (const auto& [number, command] : commands) {
      lineNo_ = number;
      execute(command);
    }
  } catch (const ScriptError& e) {
    // Puts what the script has printed ahead of the error when both go to the same place.
    out_.flush();
    err_ << "line " << lineNo_ << ": " << e.message << "\n";
    return e.status;
  }
  out_.flush();
  return 0;
}

// A runtime error, not a malformed line: the checking pass does not follow launch, quit and kill,
// so it cannot know whether a game would be running.
void ScriptDriver::needLaunched(const char* what) {
  if (!session_.launched())
    failed(std::string(what) + " needs a launched game (add `launch` first)");
}

void ScriptDriver::frames(long n) {
  for (long i = 0; i < n; ++i) {
    // The time is worked out from the base and the frame count instead of being added up, so
    // rounding errors do not pile up over a long run. It is set before the step, so the frame sees
    // its own time.
    clock_.set(clockBase_ + static_cast<double>(++framesSinceBase_) * options_.frameTime);
    session_.step(options_.frameTime);
  }
}

// Must follow every direct change of the clock, since frames() overwrites the time from the base.
// With base 1000 and 60 frames of 1/60 s the clock shows 1001; after `advance 100` it shows 1101,
// and without a new base the next frame would throw it back to about 1001.02.
void ScriptDriver::rebaseClock() {
  clockBase_ = clock_.now();
  framesSinceBase_ = 0;
}

// A slash makes the name a path. The callers test for null, as a missing object is an error for
// some and an answer for others.
Object* ScriptDriver::resolve(const std::string& name) {
  World& w = session_.engine().world();
  return name.find('/') != std::string::npos ? w.findPath(name) : w.find(name);
}

// Gives the point in screen pixels where a finger would touch the object, and fails rather than
// press where a player could not.
Vec2 ScriptDriver::screenPointOf(const std::string& name) {
  Object* o = resolve(name);
  if (!o) failed("no object named \"" + name + "\"");
  if (!o->activeInHierarchy()) failed("\"" + name + "\" is not on screen (it is hidden)");
  Vec2 screen = session_.engine().screenSize();
  Vec2 p;
  if (auto* rt = o->getComponent<RectTransform>()) {
    p = rt->screenRect().center();
  } else {
    Camera* cam = session_.engine().mainCamera();
    if (!cam) failed("\"" + name + "\" is a scene object but no camera is showing the scene");
    // A finger aims at the middle of what can be touched: an anchor's position is often the
    // bottom edge of its collider.
    Vec3 at = o->worldPosition();
    if (auto* c = o->getComponent<Collider>()) at = o->worldMatrix().transformPoint(c->center);
    Vec3 s = cam->worldToScreenPoint(at);
    // A point behind the camera can still project to x and y within the screen, so depth is tested
    // first.
    if (s.z <= 0) failed("\"" + name + "\" is behind the camera, not on screen");
    p = {s.x, s.y};
  }
  if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y)
    failed("\"" + name + "\" is not on screen");
  return p;
}

// The point is found once, so the pointer stays put even if the object moves while held. The last
// frame lets the game handle the release: a tap takes 2 frames, and `hold NAME 30` takes 31.
void ScriptDriver::press(const std::string& name, long heldFrames) {
  Vec2 p = screenPointOf(name);
  Input& in = session_.engine().input();
  in.pointerMove(p);
  in.pointerDown(p);
  frames(heldFrames);
  in.pointerUp(p);
  frames(1);
}

// Looks at the words only, so it can run in the checking pass. Returns how many words the question
// takes, which is 2: WHAT and the name.
size_t ScriptDriver::checkQuery(const std::vector<std::string>& w, size_t from) {
  if (from >= w.size())
    malformed("print/expect need WHAT: key K | field F | text OBJ | active OBJ | ...");
  static const char* kForms[] = {"key",  "field",  "text",     "active", "interactable",
                                 "fill", "exists", "children", "texture"};
  const std::string& what = w[from];
  bool known = false;
  for (const char* f : kForms) known |= what == f;
  if (!known)
    malformed("unknown WHAT \"" + what +
              "\" (key, field, text, active, interactable, fill, exists, children, texture)");
  if (from + 1 >= w.size()) malformed("\"" + what + "\" needs a name after it");
  return 2;
}

// Relies on checkQuery having accepted the same words, so both indexes exist.
std::string ScriptDriver::query(const std::vector<std::string>& w, size_t from) {
  const std::string& what = w[from];
  const std::string& arg = w[from + 1];
  if (what == "key") {
    // A key can be read without a launched game, unlike everything after this branch.
    if (!session_.open()) failed("the store could not be opened (see the log)");
    PreferencesStore& st = session_.store();
    auto kind = st.kindOf(arg);
    // A missing key reads as empty text, so `expect key K` with no value passes when K is not
    // there.
    if (!kind) return "";
    switch (*kind) {
      case ValueKind::String:
        return st.getString(arg);
      case ValueKind::Int:
        return std::to_string(st.getInt(arg));
      case ValueKind::Float:
        return formatFloat(st.getFloat(arg));
    }
    return "";
  }
  needLaunched(("print " + what).c_str());
  if (what == "field") {
    auto v = session_.game()->field(arg);
    if (!v) failed("the game has no field named \"" + arg + "\"");
    return *v;
  }
  Object* o = resolve(arg);
  // These three answers turn a missing object into "false", so a script can ask about something
  // that may be gone. The questions after them treat it as an error.
  if (what == "exists") return o ? "true" : "false";
  if (what == "active") return o && o->activeInHierarchy() ? "true" : "false";
  if (what == "interactable") {
    auto* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->acceptsTaps() ? "true" : "false";
  }
  if (!o) failed("no object named \"" + arg + "\"");
  if (what == "children") return std::to_string(o->childCount());
  if (what == "text") {
    Label* l = findLabel(*o);
    if (!l) failed("\"" + arg + "\" has no label on it or below it");
    return l->text;
  }
  if (what == "fill") {
    auto* img = o->getComponent<Image>();
    if (!img) failed("\"" + arg + "\" has no image");
    return formatFloat(img->fillAmount());
  }
  // texture
  auto* mr = o->getComponent<MeshRenderer>();
  // The model's own texture comes first, then the image's sprite. The answer is a size such as
  // "512x256", or "none".
  const Texture* tex = mr ? mr->material.texture.get() : nullptr;
  if (!tex)
    if (auto* img = o->getComponent<Image>(); img && img->sprite) tex = img->sprite->texture.get();
  return tex ? std::to_string(tex->width) + "x" + std::to_string(tex->height) : "none";
}

// Each branch keeps one order: test the words, return if checking_ is set, then act. Anything with
// an effect placed above that return would run twice, the first time before the script has been
// checked.
void ScriptDriver::execute(const std::string& line) {
  auto w = splitWords(line);
  const std::string& cmd = w[0];
  auto argc = w.size() - 1;

  if (cmd == "set") {
    if (argc < 2) malformed("set needs: set int|float|string KEY VALUE");
    const std::string& kind = w[1];
    const std::string& key = w[2];
    std::string value = restAfter(line, 3);
    if (kind != "int" && kind != "float" && kind != "string")
      malformed("set takes int, float or string, not \"" + kind + "\"");
    // Text may be empty, so `set string K` stores an empty value; a number has no such reading.
    if (kind != "string" && argc < 3) malformed("set " + kind + " needs a VALUE");
    // Wider than the stored type, so that 2147483648 is read in full and then refused by the range
    // test instead of being cut to 32 bits.
    long long intValue = 0;
    float floatValue = 0;
    if (kind == "int") {
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), intValue);
      if (ec != std::errc{} || p != value.data() + value.size() || intValue < INT32_MIN ||
          intValue > INT32_MAX)
        malformed("set int takes a 32-bit whole number, not \"" + value + "\"");
    } else if (kind == "float") {
      floatValue = static_cast<float>(parseNumber(value, "set float"));
    }
    if (checking_) return;
    if (!session_.open()) failed("the store could not be opened (see the log)");
    auto& st = session_.store();
    if (kind == "string")
      st.setString(key, value);
    else if (kind == "int")
      st.setInt(key, static_cast<int32_t>(intValue));
    else
      st.setFloat(key, floatValue);
    // The running game keeps its own copies; like editing a phone's save file, the change
    // shows after the next launch unless the game reads the key afresh.
  } else if (cmd == "launch") {
    if (argc) malformed("launch takes no arguments");
    if (checking_) return;
    if (session_.launched()) failed("the game is already running (quit or kill it first)");
    if (!session_.launch())
      failed("the game could not start: the store could not be opened (see the log)");
  } else if (cmd == "frames") {
    if (argc != 1) malformed("frames needs N");
    long n = parseCount(w[1], "frames");
    if (checking_) return;
    needLaunched("frames");
    frames(n);
  } else if (cmd == "wait") {
    if (argc != 1) malformed("wait needs SECONDS or loaded");
    double seconds = 0;
    if (w[1] != "loaded") {
      seconds = parseNumber(w[1], "wait");
      if (seconds < 0) malformed("wait takes seconds of 0 or more");
    }
    if (checking_) return;
    needLaunched("wait");
    if (w[1] == "loaded") {
      // The limit is in frames, about 1800 at 1/60 s, so a load that never ends fails the script
      // instead of hanging it.
      long limit = static_cast<long>(std::ceil(30.0 / options_.frameTime));
      long n = 0;
      while (session_.engine().loading()) {
        if (n++ >= limit) failed("a scene was still loading after 30 s of frames");
        frames(1);
      }
    } else {
      // Rounds up so that the frames cover the whole time: 1 s at 0.3 s a frame is 3.33, so 4
      // frames. The small amount taken off keeps a quotient that rounding left just above 60 from
      // becoming 61.
      frames(static_cast<long>(std::ceil(seconds / options_.frameTime - 1e-9)));
    }
  } else if (cmd == "advance" || cmd == "clock") {
    if (argc != 1) malformed(cmd + (cmd == "clock" ? " needs EPOCH" : " needs SECONDS"));
    double v = parseNumber(w[1], cmd.c_str());
    if (checking_) return;
    if (cmd == "advance")
      clock_.advance(v);
    else
      clock_.set(v);
    // No frame runs here, so the game meets the new time at its next step.
    rebaseClock();
  } else if (cmd == "quit" || cmd == "kill") {
    if (argc) malformed(cmd + " takes no arguments");
    if (checking_) return;
    needLaunched(cmd.c_str());
    session_.stop(cmd == "quit");
  } else if (cmd == "tap") {
    if (argc != 1) malformed("tap needs NAME");
    if (checking_) return;
    needLaunched("tap");
    press(w[1], 1);
  } else if (cmd == "hold") {
    if (argc != 2) malformed("hold needs NAME FRAMES");
    long n = parseCount(w[2], "hold");
    if (n < 1) malformed("hold needs at least 1 frame");
    if (checking_) return;
    needLaunched("hold");
    press(w[1], n);
  } else if (cmd == "drag") {
    if (argc != 3) malformed("drag needs DX DY FRAMES");
    double dx = parseNumber(w[1], "drag"), dy = parseNumber(w[2], "drag");
    long n = parseCount(w[3], "drag");
    if (n < 1) malformed("drag needs at least 1 frame");
    if (checking_) return;
    needLaunched("drag");
    Input& in = session_.engine().input();
    Vec2 start = session_.engine().screenSize() * 0.5f;
    in.pointerMove(start);
    in.pointerDown(start);
    // One frame with the pointer down and still, so the press is seen before any movement.
    frames(1);
    for (long i = 1; i <= n; ++i) {
      // Each position is measured from the start, not from the last one: `drag 0 100 4` goes to
      // 25, 50, 75 and 100, ending exactly on the target.
      float f = static_cast<float>(i) / static_cast<float>(n);
      in.pointerMove(start + Vec2(static_cast<float>(dx) * f, static_cast<float>(dy) * f));
      frames(1);
    }
    in.pointerUp(start + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    frames(1);
  } else if (cmd == "print") {
    // argc leaves out the command itself, so `print key gold` has the 2 words checkQuery asks for.
    // expect makes no such test, because its value may hold spaces.
    if (argc != checkQuery(w, 1)) malformed("print takes one WHAT and one name");
    if (checking_) return;
    out_ << query(w, 1) << "\n";
  } else if (cmd == "expect") {
    size_t used = checkQuery(w, 1);
    if (checking_) return;
    std::string actual = query(w, 1);
    // A value is one line of the script: a text's line breaks are written there as \n.
    for (size_t at = actual.find('\n'); at != std::string::npos; at = actual.find('\n', at + 2))
      actual.replace(at, 1, "\\n");
    // Skips expect, WHAT and the name: `expect key gold 5` leaves "5".
    std::string expected = restAfter(line, 1 + used);
    if (actual != expected)
      failed("expect " + w[1] + " " + w[2] + ": expected \"" + expected + "\", got \"" + actual +
             "\"");
  } else if (cmd == "dump") {
    if (argc) malformed("dump takes no arguments");
    if (checking_) return;
    if (!session_.open()) failed("the store could not be opened (see the log)");
    for (const auto& e : session_.store().entries())
      out_ << e.key << "\t" << kindName(e.kind) << "\t" << formatStored(e.value) << "\n";
  } else if (cmd == "tree") {
    if (argc > 1) malformed("tree takes at most one name");
    if (checking_) return;
    needLaunched("tree");
    const Object* root = nullptr;
    // Without a name root stays null, which printTree takes as the whole scene.
    if (argc == 1 && !(root = resolve(w[1]))) failed("no object named \"" + w[1] + "\"");
    printTree(root);
  } else if (cmd == "screenshot") {
    if (argc != 1) malformed("screenshot needs FILE");
    if (checking_) return;
    needLaunched("screenshot");
    auto& r = session_.engine().renderer();
    if (!r.hasPixels()) failed("screenshot needs the window (run without --headless)");
    std::vector<uint8_t> px;
    int wpx = 0, hpx = 0;
    if (!r.readPixels(px, wpx, hpx)) failed("the frame could not be read back");
    std::string why;
    if (!writePng(restAfter(line, 1), wpx, hpx, px, &why))
      failed("cannot write " + restAfter(line, 1) + ": " + why);
  } else if (cmd == "ad") {
    ScriptedAdResult result;
    if (argc != 1 || !parseScriptedAdResult(w[1], result))
      malformed(
          "ad takes one of completed, skipped, init-failed, load-failed, show-failed, other-unit");
    if (checking_) return;
    if (!session_.open()) failed("the store could not be opened (see the log)");
    // The platform hands out a general service, and only the scripted kind can be told its answer,
    // hence the cast and its test.
    auto* ads = dynamic_cast<ScriptedAdService*>(&session_.engine().platform().ads());
    if (!ads) failed("this run's ad service is not the scripted one");
    ads->setResult(result);
  } else if (cmd == "key") {
    // A desktop keyboard's key, pressed and let go between two frames.
    if (argc != 1 || !(w[1] == "Escape" ||
                       (w[1].size() == 1 && std::isalpha(static_cast<unsigned char>(w[1][0])))))
      malformed("key takes a letter (C, P, O) or Escape");
    if (checking_) return;
    needLaunched("key");
    Input& in = session_.engine().input();
    if (w[1] == "Escape")
      in.back();
    else
      in.letterKey(w[1][0]);
    // Gives the game a frame in which to act on the key.
    frames(1);
  } else if (cmd == "pick") {
    if (argc < 1) malformed("pick needs PATH or cancel");
    std::string path = restAfter(line, 1);
    if (checking_) return;
    if (!session_.open()) failed("the store could not be opened (see the log)");
    auto* picker = dynamic_cast<ScriptedImagePicker*>(&session_.engine().platform().picker());
    if (!picker) failed("this run's picture picker is not the scripted one");
    // Only the bare word cancels; a file of that name can be given as ./cancel.
    if (path == "cancel")
      picker->pushAnswer(std::nullopt);
    else
      picker->pushAnswer(std::filesystem::path(path));
  } else {
    malformed("unknown command \"" + cmd + "\" (see kovaluna --help)");
  }
}

namespace {

// What an object is, by the component that says most about it.
std::string kindOf(const Object& o) {
  // An object may carry several of these components and the first match wins, so the order
  // matters: a button that also has an image is listed as a button.
  if (o.getComponent<Button>()) return "button";
  if (o.getComponent<Label>()) return "label";
  if (o.getComponent<ScrollView>()) return "scroll view";
  if (o.getComponent<GridLayout>()) return "grid";
  if (o.getComponent<Mask>()) return "mask";
  if (o.getComponent<Image>()) return "image";
  if (o.getComponent<Canvas>()) return "canvas";
  if (o.getComponent<Camera>()) return "camera";
  if (o.getComponent<Light>()) return "light";
  if (o.getComponent<ParticleEmitter>()) return "particles";
  if (o.getComponent<MeshRenderer>()) return "model";
  // The game's own behaviours (a handler, a rule) say best what the object is for.
  for (const auto& c : o.components()) {
    // The names skipped here are plain parts that say little about the object. The first other
    // type is the answer, and some of the skipped ones get their word below.
    std::string_view type = c->typeName();
    if (type != "Component" && type != "AudioSource" && type != "BoxCollider" &&
        type != "SphereCollider" && type != "RigidBody" && type != "RectTransform")
      return std::string(type);
  }
  if (o.getComponent<AudioSource>()) return "sound";
  if (o.getComponent<Collider>()) return "collider";
  if (o.getComponent<RectTransform>()) return "widget";
  return "object";
}

// Prints a parent before its children, two spaces deeper for each listed level.
void printObject(std::ostream& out, const Object& o, int depth) {
  int below = depth;
  if (!o.name().empty()) {
    // Shows the object's own flag. Under an inactive parent it can read "active" while `print
    // active` says false, because that asks about the parents as well.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << "  " << kindOf(o) << "  "
        << (o.activeSelf() ? "active" : "inactive") << "\n";
    // Only a listed object moves its children one level in; those of a nameless one stand where it
    // would have stood.
    ++below;
  }
  // Nameless objects are not listed (no script can name them), but what is below them is.
  for (const auto& child : o.children()) printObject(out, *child, below);
}

}  // namespace

void ScriptDriver::printTree(const Object* root) {
  if (root) {
    printObject(out_, *root, 0);
    return;
  }
  for (const auto& o : session_.engine().world().roots()) printObject(out_, *o, 0);
}

}  // namespace kv::app
