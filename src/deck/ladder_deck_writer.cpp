// The band decks. Their element values are written as the shortest decimal
// that reads back as the model's double, so that the simulator analyses the
// very circuit the model does: a narrow band-pass moves by a visible part of
// a decibel when its resonators are rounded to seven digits.
#include "deck/ladder_deck_writer.h"

#include <string>

#include "deck/deck_writer.h"
#include "deck/netlist_labels_builder.h"
#include "deck/realised_deck_writer.h"
#include "filter/band_analysis_settings.h"
#include "filter/realised_model_ladder.h"
#include "text/field_template.h"
#include "text/shortest_double.h"
#include "text/text_writer.h"

namespace zd {
namespace {

constexpr int kShuntInputColumn = 1;
constexpr int kSeriesInputColumn = 2;

// What the first arm is: a high-pass starts with a shunt L or a series C,
// a two-edge band with a shunt or a series resonator.
std::string_view FormText(const LadderDeckDesign& design) {
  const bool shunt = design.form == LadderForm::kShuntCapacitorInput;
  if (design.band.kind == BandKind::kHighPass) {
    return shunt ? "   SHUNT INDUCTOR INPUT" : "   SERIES CAPACITOR INPUT";
  }
  return shunt ? "   SHUNT RESONATOR INPUT" : "   SERIES RESONATOR INPUT";
}

bool HasFourElementArm(const Ladder& ladder) {
  for (const LadderArm& arm : ladder.arms) {
    if (ShapeElementCount(arm.shape) == 4) return true;
  }
  return false;
}

std::string Shortest(double value) {
  char text[kShortestDoubleMaxChars];
  return std::string(text, WriteShortestDouble(text, value));
}

void WriteElement(TextTarget& target, const NetworkElement& e) {
  const std::string nodes = std::to_string(e.node_a) + "    " + std::to_string(e.node_b);
  FormatTemplate(target, "    \\     \\ \\        \\ &", {e.name, nodes, Shortest(e.value)});
}

// The low-pass: the design table's deck, its values the ladder's singles.
void WriteLowPassDeck(TextTarget& target, const LadderDeckDesign& design) {
  const Ladder& ladder = *design.ladder;
  const int column =
      design.form == LadderForm::kShuntCapacitorInput ? kShuntInputColumn : kSeriesInputColumn;
  ElementTable elements{};
  elements[0][column] = static_cast<float>(ladder.source_resistance);
  for (int k = 1; k <= design.order; ++k) {
    elements[k][column] = static_cast<float>(ladder.arms[k - 1].elements[0].value);
  }
  elements[design.order + 1][column] = static_cast<float>(ladder.load_resistance);
  NetlistLabels labels;
  BuildNetlistLabels(design.order, labels);
  const float fc = static_cast<float>(design.band.cutoff_hz);
  const DeckDesign deck{
      design.family,          design.form, design.order, design.source_resistance, fc,
      design.passband_ripple, &labels,     &elements};
  if (!design.choice.ChangesAnything()) {
    WriteDeck(target, deck);
    return;
  }
  WriteRealisedDeck(target, deck,
                    RealiseLadder(elements, design.order, design.form, fc, design.choice),
                    design.choice);
}

void WriteBandDescription(TextTarget& target, const LadderDeckDesign& design) {
  const bool butterworth = design.family == FilterFamily::kButterworth;
  const FilterBand& band = design.band;
  if (band.kind == BandKind::kHighPass) {
    const float fc = static_cast<float>(band.cutoff_hz);
    if (butterworth) {
      FormatTemplate(target, "*&##.######^^^^&", {" 3 dB Cutoff : ", fc, " Hz"});
    } else {
      FormatTemplate(target, "*#.###&##.######^^^^&",
                     {design.passband_ripple, " dB Cutoff : ", fc, " Hz"});
    }
  } else {
    const float f1 = static_cast<float>(band.lower_hz);
    const float f2 = static_cast<float>(band.upper_hz);
    if (butterworth) {
      FormatTemplate(target, "*&##.######^^^^ ##.######^^^^&",
                     {" 3 dB Band Edges : ", f1, f2, " Hz"});
    } else {
      FormatTemplate(target, "*#.###&##.######^^^^ ##.######^^^^&",
                     {design.passband_ripple, " dB Band Edges : ", f1, f2, " Hz"});
    }
    FormatTemplate(target, "*&##.######^^^^&##.######^^^^&",
                   {" Centre : ", static_cast<float>(BandCentreHz(band)),
                    " Hz  Bandwidth : ", static_cast<float>(BandwidthHz(band)), " Hz"});
  }
  FormatTemplate(target, "*&", {FormText(design)});
  FormatTemplate(target, "*&", {" Lk and Ck are the parts of arm k, counted from the source"});
  if (HasFourElementArm(*design.ladder)) {
    FormatTemplate(target, "*&",
                   {" In an arm of four, A marks the series and B the parallel resonator"});
  }
}

void WriteBandCards(TextTarget& target, const LadderDeckDesign& design, int output_node) {
  const BandAnalysisSettings settings =
      DeriveBandAnalysisSettings(design.source_resistance, design.band);
  const AnalysisSettings& s = settings.cards;
  FormatTemplate(target,
                 "IGEN 0 1 AC ##.####^^^^ PULSE(0 ##.####^^^^ 0 ##.##^^^^ ##.##^^^^ "
                 "##.###^^^^) ",
                 {s.source_current, s.source_current, s.edge, s.edge, s.pulse_width});
  FormatTemplate(target, ".AC DEC &  ##.######^^^^  ##.######^^^^",
                 {std::to_string(settings.ac_points_per_decade), s.ac_start, s.ac_stop});
  FormatTemplate(target, ".TRAN  ##.######^^^^  ##.######^^^^", {s.edge, s.tran_stop});
  FormatTemplate(target, ".PROBE   V(1)   V(&)", {std::to_string(output_node)});
  WriteText(target, ".END");
  EndLine(target);
}

}  // namespace

std::string_view HeadingFamilyName(FilterFamily family) {
  return family == FilterFamily::kButterworth ? "BUTTERWORTH" : "TCHEBYCHEV";
}

std::string_view HeadingBandName(BandKind kind) {
  switch (kind) {
    case BandKind::kLowPass:
      return "LOWPASS";
    case BandKind::kHighPass:
      return "HIGHPASS";
    case BandKind::kBandPass:
      return "BANDPASS";
    case BandKind::kBandStop:
      return "BANDSTOP";
  }
  return "";
}

void WriteLadderDeck(TextTarget& target, const LadderDeckDesign& design) {
  if (design.band.kind == BandKind::kLowPass) {
    WriteLowPassDeck(target, design);
    return;
  }
  const Ladder built =
      RealiseModelLadder(*design.ladder, design.choice, ReferenceFrequencyHz(design.band));
  FormatTemplate(
      target, "& & FILTER            ORDER : ##",
      {HeadingFamilyName(design.family), HeadingBandName(design.band.kind), int{design.order}});
  const PartChoice& choice = design.choice;
  if (choice.capacitor_series || choice.inductor_series) {
    FormatTemplate(target, "*Standard values : &", {StandardSeriesText(choice)});
  }
  if (choice.inductor_q || choice.capacitor_q) {
    FormatTemplate(target, "*Unloaded Q at & : &",
                   {IsTwoEdgeBand(design.band.kind) ? "f0" : "fc", QualityText(choice)});
  }
  WriteBandDescription(target, design);
  const Network network = BuildModelNetwork(built);
  for (const NetworkElement& e : network.elements) WriteElement(target, e);
  WriteEndOfCircuit(target);
  WriteBandCards(target, design, ModelOutputNode(built));
}

}  // namespace zd
