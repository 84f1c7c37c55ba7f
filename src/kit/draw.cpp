#include "kit/draw.h"

namespace kit {

void DrawUnit(const rt::UnitRecord& r, const UnitLook& look, Gdiplus::Graphics& g, int w, int h) {
  switch (r.kind) {
    case Kind::ButtonEx: DrawButton(r, look, g, w, h); break;
    case Kind::LabelEx: DrawLabel(r, look, g, w, h); break;
    case Kind::ChoiceboxEx: DrawChoicebox(r, look, g, w, h); break;
    case Kind::EditboxEx: DrawEditbox(r, look, g, w, h); break;
    case Kind::WindowEx:       // painted: PaintWindowSkin
    case Kind::ProgressbarEx:  // painted from its parts: PaintProgressbar
    case Kind::MinutesboxEx:  // image-less panel skin: only its units show
    case Kind::Window:
    case Kind::Timer: break;
  }
}

}  // namespace kit
