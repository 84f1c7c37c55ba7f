// The window's picture: each unit drawn into a cached layer only when its
// look changes, and a frame that blends the layers at their places and
// alphas. Needs no window: a test or a benchmark composes off screen.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/dib.h"
#include "kit/draw.h"
#include "kit/scene.h"

namespace kit {

// One unit's cached picture.
struct Layer {
  bool drawn = false;
  uint32_t lookVersion = 0;
  UnitLook look;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied ARGB, top-down
};

// A unit as a frame shows it.
struct Drawn {
  Placed placed;
  uint32_t lookVersion;
  UnitLook look;

  bool operator==(const Drawn& o) const {
    return placed.id == o.placed.id && EqualRect(&placed.rect, &o.placed.rect) &&
           EqualRect(&placed.visible, &o.placed.visible) && placed.alpha == o.placed.alpha &&
           lookVersion == o.lookVersion && look == o.look;
  }
};

// The layers of one window, part of its state.
struct Layers {
  std::vector<Layer> units;  // indexed by unit, grown to the scene's units
  Layer captionButtons;      // the window skin's second layer
  ProgressbarParts progressbarParts;
  // The frame last composed, and what it shows.
  uint32_t frameSerial = 0;
  std::vector<Drawn> frameShows;
};

// Draws the scene into the frame, which must be the scene's size, through
// the current window's layers.
void ComposeFrame(const Scene& scene, Dib& frame);

// Forgets every cached layer of the current window.
void DropLayers();

}  // namespace kit
