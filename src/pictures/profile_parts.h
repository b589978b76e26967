#pragma once

#include <cairo.h>

#include "pictures/profile_drawing.h"

// The written parts of a profile picture, drawn around and over the scene. Each takes the
// layout of the whole picture; none changes the context's state.

namespace pictures::profile_parts {

/// The picture's title, the method and frequency, and the vertical exaggeration.
void DrawTitle(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);
/// Distance and height axes with ticks, grid lines and titles.
void DrawAxes(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);
/// The three distances as dimension lines under the path.
void DrawSpans(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);
/// One box of figures over each top, with a leader down to it.
void DrawTopLabels(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);
/// What each line pattern and fill means.
void DrawLegend(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);
/// The losses of the whole path.
void DrawResults(cairo_t* cr, const ProfileLayout& layout, const ProfileFigures& f);

}  // namespace pictures::profile_parts
