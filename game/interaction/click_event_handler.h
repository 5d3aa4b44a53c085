// The interaction controller: turns the player's touches into game operations. For now it
// keeps the interface awake while the player touches the screen and wraps the donation
// collection; the catalogues, menus, panels and camera join it as they are built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace kv::game {

class MainHandler;
class ShareScreenshot;
struct GameState;

class ClickEventHandler : public Component {
 public:
  explicit ClickEventHandler(GameState& state) : state_(state) {}

  ObjRef main;  // the object carrying MainHandler
  ObjRef btnCollect;
  ObjRef coinImage;  // its own reference to the coin animation

  // Finds "mainHandler" and the widgets this controller drives.
  void bind();
  MainHandler* MH() const;

  // --- the rewarded video (game/ads/show_ad.cpp) ---
  // The ad button: the offer panel, stating its reward.
  void showAd();

  // --- gallery pictures in frames (game/sharing/image_loaded.cpp) ---
  std::string currentPictureObj;  // the frame slot a picked photo goes into
  ObjRef ssObject;                // the object carrying ShareScreenshot
  ShareScreenshot* ss() const;
  // A picked photo arrived: into the frame of currentPictureObj, and remembered there.
  void ImageLoaded(TexturePtr texture, const std::string& path);
  void OpenGalleryButton(std::string_view obj);

  // The collect button: it stops taking taps at once (the tick turns it on again when
  // the box has coins), tells the tutorial, and empties the box into the wallet.
  void collectCoinDonation();
  void removeCoinAnim();
  // The platform's back action (Escape, Android's back button): closes the pop-up or menu
  // drawn on top, if any; true when something was closed.
  bool closeTopmostPanel();

  void update() override;
  std::string_view typeName() const override { return "ClickEventHandler"; }

 private:
  GameState& state_;
};

}  // namespace kv::game
