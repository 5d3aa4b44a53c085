// Parsing of the command line; every mistake gets one line that says what was wrong.
#include "app/options.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game/text/language.h"

namespace kv::app {

// Turns the command line into an Options value, or into one line that says what is wrong with it,
// and holds the texts the program prints about itself. parseOptions reads the arguments from left
// to right, each option that takes a value fetching it through one shared helper, and judges
// combinations only when all have been read, so the order of options does not matter. main calls
// it first, prints usageText or versionText and ends if asked to, and otherwise prints the lines
// of optionNotes and goes on. Nothing is kept between calls and no file is touched here: paths are
// stored as given.
const char* usageText() {
  // A raw string: the \n in the text about expect is printed as a backslash and an n, and a
  // closing bracket directly followed by a double quote would end the text. The option defaults,
  // the script commands and the exit statuses are written out by hand, so a change to Options,
  // ScriptDriver::execute or kExitAlreadyRunning needs the same change here.
  return R"(Usage: kovaluna [options]

Runs the game in a window. With --script, a script drives it (also in the window,
unless --headless); see "Script commands" below.

Options:
  --headless               run without a window or sound device (needs --script)
  --script FILE|-          run the commands of FILE (or standard input), then exit
  --data DIR               folder of the save file, backups and log
                           (default $XDG_DATA_HOME/kovaluna or ~/.local/share/kovaluna)
  --now EPOCH              start the wall clock at this Unix time (seconds, 0 to 2147483647)
  --seed N                 seed of the random source (a run is repeatable)
  --device-language NAME   the device language the game sees (e.g. French, ChineseTraditional)
  --frame-time S           seconds per frame for scripts (default 1/60)
  --pictures DIR           the folder that stands for the device gallery
                           (default the XDG pictures folder; screenshots go to its
                           KovalunaGallery album)
  --window WxH             window size in pixels (default 1280x720; 720x1280 is portrait)
  --exit-after-first-frame draw the first frame of the game, then exit cleanly
  --sky-overlay            (development) an overlay for trying the sky materials
  --gl es|core             the window's OpenGL: ES 3.0 (as on phones) or 3.3 core only
                           (default: 3.3 core, else ES 3.0)
  --fps-log                every 5 s, log how many frames the window drew and skipped
  --export FILE            write the whole save to FILE as a readable JSON document, then exit
  --import FILE            replace the save with the one in FILE (written by --export or the
                           options menu), after checking all of it and backing up the
                           current save; a bad file changes nothing and says why
  --version                the name and version
  --help                   this text

Script commands (one a line, # starts a comment):
  set int|float|string KEY VALUE   write a store key (before or after launch)
  launch                           start the game (runs the start-up sequence)
  frames N                         run N frames; play clock and wall clock advance together
  wait SECONDS | wait loaded       run frames covering SECONDS | until no scene is loading
  advance SECONDS                  move the wall clock only (the app is closed, or the clock jumps)
  clock EPOCH                      set the wall clock to an absolute time
  quit | kill                      stop with | without the quit handler; launch starts it again
  tap NAME                         a short tap on a widget or scene object
  hold NAME FRAMES                 press on NAME for FRAMES frames, release in the next
  drag DX DY FRAMES                drag from the screen centre by DX,DY pixels (y up)
  print WHAT | expect WHAT VALUE   WHAT: key K | field F | text OBJ | active OBJ |
                                   interactable OBJ | fill OBJ | exists OBJ | children OBJ |
                                   texture OBJ
                                   (expect writes a text's line breaks as \n)
  dump                             every store key: KEY<TAB>KIND<TAB>VALUE
  screenshot FILE                  a PNG of the current frame (window only)
  ad RESULT                        the ad service's answer from now on: completed (the
                                   default) | skipped | init-failed | load-failed |
                                   show-failed | other-unit
  pick PATH | pick cancel          the picture picker's next answer (PATH is the rest of
                                   the line, spaces and quotes included)
  tree [OBJ]                       the named objects under OBJ (the whole scene without
                                   it), one a line, indented: name, kind, active flag
  key C|P|O|Escape                 a key of a desktop keyboard (collect, pray, oracle, back)
Objects are named by name, or by a path "a/b/#2" (#k is the k-th child from 0); `tree`
shows the names there are. The whole script is checked before its first line runs.
Exit status: 0 done, 1 a failed expect or a runtime error, 2 a malformed line or option,
3 no window, or the game's text tables not found, 4 the game is already running with
that save folder (the second copy changes nothing).
)";
}

// Holds neither the program's prefix nor a line end; main adds both and then returns
// kExitAlreadyRunning.
std::string alreadyRunningMessage(const std::filesystem::path& dataDir) {
  return "Kovaluna is already running with the save folder " + dataDir.string() +
         "; this copy leaves it untouched and stops.";
}

// True only if the whole of s is a number: for "12x" reading stops at the x, short of the end, and
// the answer is false. `out` may have been written by then (12 here), so a caller must not use it
// after false. from_chars ignores the locale and takes no leading space or plus sign, but it does
// read "inf" and "nan", which callers must refuse by range.
static bool parseDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

std::string versionText() {
  return std::string("kovaluna ") + KOVALUNA_VERSION;
}

// An unknown language is no error: parseOptions stores whatever name it gets, and the run goes on
// after the note. An empty result means there is nothing to say.
std::vector<std::string> optionNotes(const Options& options) {
  std::vector<std::string> notes;
  if (options.deviceLanguage && !game::isKnownLanguage(*options.deviceLanguage)) {
    std::string known;
    // The list is still empty only for the first language, so the comma goes between names and not
    // before them.
    for (std::string_view l : game::arrlanguages)
      known += (known.empty() ? "" : ", ") + std::string(l);
    notes.push_back("the device language \"" + *options.deviceLanguage +
                    "\" is not one the game knows (" + known + "): English is used");
  }
  return notes;
}

// Where an option is given twice, the later value replaces the earlier one. Every failing path
// sets *error before it returns, so `error` must not be null. A half-filled `o` never gets out,
// which lets the number parsers write straight into its fields.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error) {
  Options o;
  // Fetches the value that follows an option. `i` is the loop's own counter, taken by reference,
  // so the value is not read again as an option: with "--seed 7 --headless", i is 1 at --seed,
  // becomes 2 for "7", and the loop goes on at 3. The next word is taken as it stands, which is
  // how "-" reaches --script.
  auto need = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(name) + " needs a value (see --help)";
      return nullptr;
    }
    return argv[++i];
  };
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--gl") {
      const char* v = need(i, "--gl");
      if (!v) return std::nullopt;
      // Just these two exact words are taken; without --gl the choice stays Automatic.
      std::string_view g = v;
      if (g == "es") {
        o.gl = GlChoice::Es;
      } else if (g == "core") {
        o.gl = GlChoice::Core;
      } else {
        *error = std::string("--gl takes es (OpenGL ES 3.0) or core (OpenGL 3.3 core), not \"") +
                 v + "\"";
        return std::nullopt;
      }
    } else if (a == "--exit-after-first-frame") {
      o.exitAfterFirstFrame = true;
    } else if (a == "--sky-overlay") {
      o.skyOverlay = true;
    } else if (a == "--fps-log") {
      o.fpsLog = true;
    } else if (a == "--script") {
      const char* v = need(i, "--script");
      if (!v) return std::nullopt;
      o.script = v;
    } else if (a == "--export" || a == "--import") {
      // One branch serves both options: the same test picks the name for the error text and the
      // field that receives the path.
      const char* v = need(i, a == "--export" ? "--export" : "--import");
      if (!v) return std::nullopt;
      (a == "--export" ? o.exportFile : o.importFile) = v;
    } else if (a == "--data") {
      const char* v = need(i, "--data");
      if (!v) return std::nullopt;
      // Without --data this stays empty, and main and openStore each fall back to
      // defaultDataDir(). Both must use the same fallback, or the lock would guard another folder
      // than the one that is opened.
      o.dataDir = v;
    } else if (a == "--pictures") {
      const char* v = need(i, "--pictures");
      if (!v) return std::nullopt;
      o.picturesDir = v;
    } else if (a == "--device-language") {
      const char* v = need(i, "--device-language");
      if (!v) return std::nullopt;
      o.deviceLanguage = v;
    } else if (a == "--now") {
      const char* v = need(i, "--now");
      // Read only after a successful parse, since the range test comes second in the condition
      // below. That test is written as a negated "inside the range" so that "nan", which compares
      // false with everything, is refused too.
      double d;
      if (!v) return std::nullopt;
      // The game keeps times as 32-bit seconds: a clock outside them would be pinned or
      // wrap when saved.
      if (!parseDouble(v, d) || !(d >= 0 && d <= INT32_MAX)) {
        *error = std::string("--now takes Unix seconds from 0 to 2147483647, not \"") + v + "\"";
        return std::nullopt;
      }
      o.now = d;
    } else if (a == "--seed") {
      const char* v = need(i, "--seed");
      if (!v) return std::nullopt;
      std::string_view s = v;
      // The target is unsigned, so "-1" fails as a number instead of wrapping round, and a value
      // too large for 64 bits is reported through ec. The end test refuses "12abc".
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), o.seed);
      if (ec != std::errc{} || p != s.data() + s.size()) {
        *error = std::string("--seed takes a whole number, not \"") + v + "\"";
        return std::nullopt;
      }
      // Tells "--seed 0" from no seed at all, as the field is 0 in both cases.
      o.seedGiven = true;
    } else if (a == "--frame-time") {
      const char* v = need(i, "--frame-time");
      if (!v) return std::nullopt;
      // Zero must be refused because the script driver divides by the frame time to turn seconds
      // into frames. !(x > 0) also catches "nan", which x <= 0 would let through.
      if (!parseDouble(v, o.frameTime) || !(o.frameTime > 0) || o.frameTime > 10) {
        *error = std::string("--frame-time takes seconds above 0 (at most 10), not \"") + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--window") {
      const char* v = need(i, "--window");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      // Both numbers must be read: "720" alone gives a count of 1 and is refused. Each side may be
      // 64 to 16384, the limits included.
      if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
        *error =
            std::string("--window takes WIDTHxHEIGHT in pixels, e.g. 720x1280, not \"") + v + "\"";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else {
      *error = "unknown option \"" + std::string(a) + "\" (see --help)";
      return std::nullopt;
    }
  }
  // The combinations are tested once every option is known, so the same mistake gets the same
  // answer in whatever order it was typed.
  if (o.exportFile && o.importFile) {
    *error = "--export and --import go one at a time";
    return std::nullopt;
  }
  // At most one of the two files is set by now, so the message can name the one that was given.
  if ((o.exportFile || o.importFile) && o.script) {
    *error =
        std::string(o.exportFile ? "--export" : "--import") + " runs on its own, not with --script";
    return std::nullopt;
  }
  // Without a window something else must give the run its work and its end: a script, the single
  // first frame, or an export or import. With none of them there would be nothing to do.
  if (o.headless && !o.script && !o.exitAfterFirstFrame && !o.exportFile && !o.importFile) {
    *error = "--headless needs --script FILE (there is no window to play in)";
    return std::nullopt;
  }
  return o;
}

}  // namespace kv::app
