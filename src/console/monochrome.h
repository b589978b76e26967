#pragma once

// How the console's colours show on a terminal without colours (or under NO_COLOR): a
// coloured background is reverse video, and each text colour is normal, bold or
// underlined, chosen so that texts that sit side by side in different colours still
// look different: the parameter panel's labels (light cyan) and values (light green),
// the introduction's heading (light green) and its paragraphs (light cyan), the results
// (yellow) and the effectiveness line (light magenta) beside the grey captions.
struct MonochromeLook {
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  friend bool operator==(const MonochromeLook&, const MonochromeLook&) = default;
};

/// The look of a text colour (0-15) on a background (0-7), as the console counts them.
MonochromeLook MonochromeLookOf(int text, int background);
