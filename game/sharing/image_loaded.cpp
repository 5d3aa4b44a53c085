// The interaction controller's side of a gallery photo: into the frame, and remembered.
#include "engine/engine.h"
#include "engine/render/components.h"
#include "game/core/main_handler.h"
#include "game/interaction/click_event_handler.h"
#include "game/sharing/share_screenshot.h"

namespace kv::game {

// Puts a picked photo into a picture frame in two steps: OpenGalleryButton() notes which object
// asked, and ImageLoaded() later finds the frame under that object, sets the texture and saves the
// photo's path. The name must therefore be set before the photo arrives.
ShareScreenshot* ClickEventHandler::ss() const {
  return ssObject ? ssObject->getComponent<ShareScreenshot>() : nullptr;
}

void ClickEventHandler::OpenGalleryButton(std::string_view obj) {
  currentPictureObj = obj;
}

void ClickEventHandler::ImageLoaded(TexturePtr texture, const std::string& path) {
  Log& log = engine().log();
  log.info("The image has succesfully loaded!");
  Object* face = engine().world().findPath(currentPictureObj + "/inst_obj/picture");
  auto* renderer = face ? face->getComponent<MeshRenderer>() : nullptr;
  if (!renderer) {
    log.warn("\"" + currentPictureObj + "\" has no picture frame to show the photo in; " + path +
             " is not remembered");
    return;
  }
  renderer->material.texture = std::move(texture);
  // The key is built from the object's name: "table" gives "game_table_obj_picture".
  if (MainHandler* mh = MH()) mh->saveDataS("game_" + currentPictureObj + "_obj_picture", path);
  closeActPanel();
}

}  // namespace kv::game
