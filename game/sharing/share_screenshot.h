// Photographs of the altar: a screenshot saved into the gallery's album, or shared with
// another app; for both the interface is hidden for the shot and the capture overlay
// ("canvas2", the game's name in a corner) shown instead. The same component starts the
// choice of a gallery photo for a picture frame.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/life_token.h"

namespace kv::game {

class MainHandler;
class ClickEventHandler;

// The album screenshots are saved in, and the shared picture's subject and sheet title.
inline constexpr const char* kGalleryAlbum = "KovalunaGallery";
inline constexpr const char* kShareSubject = "Boudhist Kovaluna";
inline constexpr const char* kShareChooserTitle = "Share your high score";

class ShareScreenshot : public Component {
 public:
  bool isProcessing = false;  // a share is under way
  ObjRef canvas;              // the game's interface, hidden during a capture
  ObjRef canvas2;             // the capture overlay, shown only during a capture
  ObjRef ceh;                 // the object carrying ClickEventHandler
  ObjRef mh;                  // the object carrying MainHandler

  // Finds its objects and binds "btnScreenshot" and "btnShare".
  void bind();

  // Saves a screenshot into the gallery album.
  void TakeScreenShot();
  // Shares a screenshot written to the app's data folder.
  void shareScreenshot();
  // Lets the player pick a gallery photo, loaded at most maxSize pixels a side, for the
  // frame the interaction controller names.
  void PickImage(int maxSize);

  ~ShareScreenshot() override { life_.end(); }
  void onDestroy() override { life_.end(); }
  std::string_view typeName() const override { return "ShareScreenshot"; }

 private:
  Routine TakeScreenShotRoutine();
  Routine ShareRoutine();
  MainHandler* MH() const;
  ClickEventHandler* CEH() const;
  // The frame as it is drawn now, without the interface; false (logged) when there are no
  // pixels to be had.
  bool captureScreen(std::vector<uint8_t>& rgba, int& w, int& h);
  int32_t now() const;

  LifeToken life_;
};

// "yyyy-MM-dd-HHmmss" of a timestamp in the device's local time, 24-hour clock.
std::string localTimeText(int64_t epochSeconds);

}  // namespace kv::game
