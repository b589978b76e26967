#include "help/help_texts.h"

#include <array>
#include <string_view>

#include "console/regions.h"

// One line per screen row, from the top row of its region; "" is a blank row. Every
// line is at most 79 characters wide, so that none wraps.

namespace {

constexpr std::string_view kBanner[] = {" Program name: KALPORE2.exe"};

constexpr std::string_view kTitle[] = {
    "",
    "     RADIOWAVE PROPAGATION - DIFFRACTION OVER TWO SUCCESSIVE OBSTRUCTIONS",
};

constexpr std::string_view kIntroductionText[] = {
    "This program computes the overall transmitter-to-receiver loss when the radio",
    "path is diffracted over two successive obstructions. The results include the",
    "field strength at the receiving site. Antenna efficiency can be allowed for.",
    "",
    "The two obstructions may be two mountain ranges, or the two edges of the flat",
    "roof of a building. The curvature of the Earth is not taken into account.",
    "",
    "For no diffraction loss, the direct line-of-sight paths must clear each",
    "obstruction by several wavelengths. A direct path that just grazes an",
    "obstruction suffers a diffraction loss of exactly 6 dB. The small oscillations",
    "of the loss while the direct ray begins to clear an obstruction are ignored.",
    "",
    "Diffraction loss is least over a sharp edge. As the top becomes blunter, that",
    "is, as its radius of curvature grows relative to the wavelength, a small extra",
    "loss arises, which this program ignores.",
    "",
    "If the radius of curvature exceeds the height of an obstruction, or a ridge has",
    "an irregular top edge, the prediction becomes less certain, but the computed",
    "overall loss in dB can be taken as an average or most likely value.",
};

constexpr std::string_view kNotes1Text[] = {
    "",
    "Both antennas are taken to stand just above a flat Earth. Two similar",
    "triangles are formed, each with its base on the flat Earth between the",
    "transmitter and the receiver, and with its apex at the top of one of the",
    "obstructions.",
    "",
    "When the top of an obstruction rises above the sloping side of the triangle",
    "formed by the other obstruction, both are effective. If one of them is",
    "ineffective, the program goes on to compute the path loss due to the other;",
    "for a single obstruction, the companion program KALPORE1 is easier to use.",
    "",
    "When both obstructions are effective, three line-of-sight paths are involved:",
    "transmitter to apex 1, apex 1 to apex 2, and apex 2 to receiver. The total loss",
    "from transmitter to receiver is the sum of the three path losses, plus the loss",
    "over each of the two obstructions, plus the antenna gains and/or losses.",
    "",
    "The triangles are defined by the three line-of-sight path lengths in",
    "kilometres and by the heights of the two obstructions in metres above a flat",
    "Earth. Path lengths may be as short as a few metres and heights as low as a",
    "few tenths of a metre. Take care with the units when entering the values.",
    "",
    "Diffraction loss depends on the angle through which the ray changes direction",
    "as it passes over an obstruction; this angle is displayed for interest.",
};

constexpr std::string_view kNotes2Text[] = {
    "",
    "The heights and widths of the obstructions are assumed to be at least an order",
    "of magnitude greater than the free-space wavelength.",
    "",
    "Depending on the terrain, the loss over the obstructions may be lower than the",
    "ground-wave loss that would occur if they were removed; this can happen where",
    "the ground conductivity is poor. The companion program MERUTAL3 predicts the",
    "loss along ground paths for such comparisons.",
    "",
    "When the elevation angle from an antenna to an obstruction is not too large",
    "(less than 30 degrees, for example), the slant-path distance and the",
    "horizontal distance differ very little. You may therefore enter whichever of",
    "the two distances is known; doing so causes no significant error in the",
    "computed overall loss.",
    "",
    "A \"matched receiver\" has its input resistance matched to the radiation",
    "resistance of the antenna, so that the greatest possible power is transferred.",
    "The receiver input power is then at most 50 percent of the total power",
    "available to the antenna; the other 50 percent is re-radiated.",
    "",
    "Both antennas are taken to be isotropic. Where the gain or loss of an antenna",
    "relative to isotropic is known for the direction or elevation of interest,",
    "that value can be entered instead.",
};

constexpr std::string_view kNotes3Text[] = {
    "",
    "Where the power gain of an antenna cannot be given, enter 1. The results are",
    "then averages over random directivity in both the vertical and the horizontal",
    "plane. This rough analysis suits the case where the primary service area of a",
    "transmitter lies within the range of the obstructions, but an average value of",
    "the signal strength beyond them is of interest: such distant signals may",
    "interfere in the service areas of other transmitters and should be taken into",
    "account in planning.",
    "",
    "When the angle between the rays on either side of the apex of an obstruction",
    "is 0 degrees, the direct path just grazes the apex and the diffraction loss is",
    "6 dB. Negative angles are imaginary, but diffraction effects do not fall to",
    "zero until the direct path runs well above the obstruction.",
    "",
    "At very low elevation angles, with long paths and low obstructions, ground",
    "undulations may make the direct rays indistinguishable from ground waves, and",
    "the program may then underestimate the total loss. The actual loss then lies",
    "between the value given by this program and the value predicted by the",
    "companion program MERUTAL3.",
};

constexpr RegionText kIntroductionRegions[] = {{SelectIntroductionBanner, kBanner},
                                               {SelectIntroductionHeading, kTitle},
                                               {SelectIntroductionText, kIntroductionText}};
constexpr RegionText kNotes1Regions[] = {{SelectNotesText, kNotes1Text}};
constexpr RegionText kNotes2Regions[] = {{SelectNotesText, kNotes2Text}};
constexpr RegionText kNotes3Regions[] = {{SelectNotesText, kNotes3Text}};

}  // namespace

const HelpScreen kIntroductionScreen = {
    kIntroductionRegions, " E(nter program data now),  M(ore notes),  Q(uit program) ....   ",
    "EMQ"};
const HelpScreen kNotes1Screen = {
    kNotes1Regions, " E(nter program data now),  M(ore notes)  or  Q(uit program) ....   ", "EMQ"};
const HelpScreen kNotes2Screen = {
    kNotes2Regions, " E(nter program data now),  M(ore notes)  or  Q(uit program) ...  ", "EMQ"};
const HelpScreen kNotes3Screen = {
    kNotes3Regions, " E(nter program data now),  B(egin again)  or Q(uit program) ....   ", "BEQ"};
