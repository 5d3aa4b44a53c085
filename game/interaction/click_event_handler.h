// The interaction controller: turns the player's touches into game operations. For now it
// keeps the interface awake while the player touches the screen and wraps the donation
// collection; the catalogues, menus, panels and camera join it as they are built.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace kv::game {

class MainHandler;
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

  // The collect button: it stops taking taps at once (the tick turns it on again when
  // the box has coins), tells the tutorial, and empties the box into the wallet.
  void collectCoinDonation();
  void removeCoinAnim();
  // The platform's back action (Escape, Android's back button): closes the pop-up or menu
  // drawn on top, if any; true when something was closed.
  bool closeTopmostPanel();

  // --- cameras: three viewpoints, free look by dragging, zoom and a slow orbit ---
  ObjRef cam1, cam2, cam3;  // perspective, orthographic, perspective
  ObjRef camCanvas;         // stands for the interface's own view
  bool RotateCamActivated = false;

  // Shows viewpoint 1, 2 or 3 in its pose, turning to it in 0.2 s; free look resumes
  // when the turn ends. The orbit always stops.
  void setCam(int cam);
  void setCamZoom();
  void setCamDezoom();
  // Orbit on or off; free look is on whenever the orbit is off.
  void setCamRotate();
  // Free look on all three cameras again.
  void oninputcam();

  // --- purchases (defined with the altar) ---
  void addFruit(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, const std::string& fruit,
                const std::string& target);
  void addIncense(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, const std::string& obj,
                  const std::string& target);
  void addCandle(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, const std::string& obj,
                 const std::string& target);
  void addDrink(int32_t objId, int32_t ferv, int32_t cost, int32_t dur, const std::string& dn,
                const std::string& cl, const std::string& target);

  // --- prayer and oracle ---
  ObjRef btnPray, fervorText, btnOracle, oracleImg, oracleAnim;
  // Prays: the prayer yield joins the fervor total; the button waits out the hour.
  void collectFervor(float fervor);
  // Draws a stick, or shows the one drawn in the last day again.
  void getOracle();

  void update() override;
  std::string_view typeName() const override { return "ClickEventHandler"; }

 private:
  GameState& state_;
};

}  // namespace kv::game
