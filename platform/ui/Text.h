// Text.h -- a text label: rich-text colour runs, wrapping at its width, alignment.
//
// fontSize is in canvas units; drawing rasterises at the on-screen pixel size.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace cg {

class Text : public Graphic {
  CG_COMPONENT(Text)
 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1.0f;
  // Wrap at the rect's width; off, lines run past the rect and break only at "\n".
  bool wrap = true;
  // A drop shadow: the glyphs again in this colour, `shadowOffset` units away (x right, y up),
  // under the text. None while transparent.
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 shadowOffset{3.0f, -3.0f};

  // Colour runs of the text (one run of `color` when richText is off).
  std::vector<TextRun> Runs() const;
  // The text as shown, tags removed.
  std::string PlainText() const;
  // Height the text needs at the rect's present width, in canvas units.
  float PreferredHeight() const;
  // Width of the longest line without wrapping, in canvas units.
  float PreferredWidth() const;
  TextLayoutSettings LayoutSettings(float unitsToPixels) const;
};

}  // namespace cg
