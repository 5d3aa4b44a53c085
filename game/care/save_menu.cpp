// The save the player owns, from the options menu: export writes the whole store to a
// file the player chooses; import checks a chosen file whole, and only a good one replaces
// the save (after a backup), whereupon the game is built again from it.
#include <ctime>

#include "engine/engine.h"
#include "engine/store/save_transfer.h"
#include "game/care/care_handler.h"
#include "game/care/duration_text.h"
#include "game/care/import_rules.h"
#include "game/core/game_state.h"
#include "game/core/main_handler.h"
#include "game/core/prefs.h"

namespace kv::game {

namespace {

// "kovaluna-save-2026-01-01.json": the day in the name, so several keep their order.
std::string suggestedName(int32_t now) {
  std::time_t t = now;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[48];
  std::strftime(buf, sizeof buf, "kovaluna-save-%Y-%m-%d.json", &tm);
  return buf;
}

}  // namespace

void CareHandler::exportSave() {
  const Lines& t = state_.text.welcomeback;
  ImagePicker::FileRequest request{line(t, care_line::kExportTitle), true,
                                   suggestedName(prefs_.timeStamp()), "*.json"};
  LifeToken::Watch watch = life_.watch();
  engine().platform().picker().pickFile(
      std::move(request), [this, watch](std::optional<std::filesystem::path> file) {
        if (!alive(watch) || !file) return;  // cancelled: nothing to say
        MainHandler* mh = MH();
        const Lines& t = state_.text.welcomeback;
        SaveTransfer r = kv::exportSave(prefs_.store(), *file, prefs_.timeStamp());
        if (r.ok) {
          engine().log().info("Exported " + std::to_string(r.keys) + " keys to " + file->string() +
                              ".");
          if (mh) mh->showNotice(fillIn(line(t, care_line::kExported), "file", file->string()));
        } else {
          engine().log().warn("The save could not be exported: " + r.problem + ".");
          if (mh) mh->showNotice(fillIn(line(t, care_line::kExportFailed), "why", r.problem));
        }
      });
}

void CareHandler::importSave() {
  const Lines& t = state_.text.welcomeback;
  ImagePicker::FileRequest request{line(t, care_line::kImportTitle), false, "", "*.json"};
  LifeToken::Watch watch = life_.watch();
  engine().platform().picker().pickFile(
      std::move(request), [this, watch](std::optional<std::filesystem::path> file) {
        if (!alive(watch) || !file) return;
        MainHandler* mh = MH();
        const Lines& t = state_.text.welcomeback;
        SaveTransfer r =
            kv::importSave(prefs_.store(), *file, importEntryProblem, importDocumentProblem);
        if (!r.ok) {
          engine().log().warn("The save " + file->string() + " was not imported: " + r.problem +
                              ". Nothing was changed.");
          if (mh) mh->showNotice(fillIn(line(t, care_line::kImportRefused), "why", r.problem));
          return;
        }
        engine().log().info("Imported " + std::to_string(r.keys) + " keys from " + file->string() +
                            "; the save it replaced is in " + r.backup.string() + ".");
        // What runs now holds the old save in memory: it must write nothing more before
        // the game is built again from the new one.
        if (mh && mh->tickRoutine()) engine().routines().stop(mh->tickRoutine());
        engine().platform().requestReload();
        afterLaunch_ = line(t, care_line::kImported);
      });
}

}  // namespace kv::game
