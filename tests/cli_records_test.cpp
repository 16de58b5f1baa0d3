// The JSON and CSV outputs read back: every number bit-equal to the design
// tables as the dialogue computes them, names and nodes as the deck lists
// them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "views/float_json.h"
#include "filter/butterworth_prototype.h"
#include "filter/denormalized_ladder.h"
#include "filter/tchebychev_prototype.h"
#include "support/command_line_run.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using Args = std::vector<std::string>;

struct Design {
  bool tchebychev;
  FilterOrder order;
  float ripple;
  std::string ripple_text;
  float rs;
  std::string rs_text;
  float fc;
  std::string fc_text;
};

const Design kDesigns[] = {
    {false, 1, 0.0f, "", 50.0f, "50", 1e6f, "1MHz"},
    {false, 7, 0.0f, "", 4700.0f, "4k7", 455e3f, "455kHz"},
    {true, 2, 0.5f, "0.5dB", 75.0f, "75", 1000.0f, "1k"},
    {true, 13, 0.1f, "100m", 600.0f, "600ohm", 7.1e6f, "7.1e6"},
};

// The tables of the design, computed as the dialogue computes them.
struct Tables {
  PrototypeTable g{};
  ElementTable e{};
};

Tables Compute(const Design& d) {
  Tables t;
  TchebychevScratch scratch{};
  if (d.tchebychev) {
    ComputeTchebychevPrototype(d.order, t.g, d.ripple, scratch);
  } else {
    ComputeButterworthPrototype(d.order, t.g);
  }
  DenormalizeLadder(d.rs, d.fc, d.order, t.g, t.e);
  return t;
}

Args Arguments(const Design& d, const std::string& format) {
  Args args = {"design",
               "-f",
               d.tchebychev ? "tchebychev" : "butterworth",
               "-n",
               std::to_string(d.order),
               "--rs",
               d.rs_text,
               "--fc",
               d.fc_text,
               "--format",
               format};
  if (d.tchebychev) args.insert(args.end(), {"-r", d.ripple_text});
  return args;
}

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// name -> "node node" of the element lines of a deck.
struct DeckElement {
  std::string name;
  int a, b;
};

std::vector<DeckElement> DeckElements(const std::string& deck) {
  std::vector<DeckElement> elements;
  const std::regex line("\\n\\s+([A-Z]+\\d*)\\s+(\\d+)\\s+(\\d+)\\s+\\S+\\s*\\r");
  for (auto it = std::sregex_iterator(deck.begin(), deck.end(), line); it != std::sregex_iterator();
       ++it) {
    elements.push_back({(*it)[1], std::stoi((*it)[2]), std::stoi((*it)[3])});
  }
  return elements;
}

std::string KindOf(const std::string& name) {
  if (name[0] == 'R') return "resistor";
  return name[0] == 'C' ? "capacitor" : "inductor";
}

TEST(CommandLineJson, ReadsBackBitEqualToTheTables) {
  testing::TempDirectory dir;
  for (const Design& d : kDesigns) {
    const Tables tables = Compute(d);
    const auto run = testing::RunCommandLine(Arguments(d, "json"));
    ASSERT_EQ(run.status, 0) << run.err;
    const FloatJson j = FloatJson::parse(run.out);
    EXPECT_EQ(j["family"], d.tchebychev ? "tchebychev" : "butterworth");
    EXPECT_EQ(j["order"], d.order);
    EXPECT_EQ(j.contains("ripple_db"), d.tchebychev);
    if (d.tchebychev) {
      EXPECT_EQ(Bits(j["ripple_db"].get<float>()), Bits(d.ripple));
    }
    EXPECT_EQ(Bits(j["source_ohms"].get<float>()), Bits(d.rs));
    EXPECT_EQ(Bits(j["cutoff_hz"].get<float>()), Bits(d.fc));
    ASSERT_EQ(j["g"].size(), static_cast<std::size_t>(d.order + 2));
    for (int k = 0; k <= d.order + 1; ++k) {
      EXPECT_EQ(Bits(j["g"][k].get<float>()), Bits(tables.g[k])) << "g" << k;
    }
    const struct {
      const char* name;
      const char* form;
      int column;
    } ladders[] = {{"shunt", "c", 1}, {"series", "l", 2}};
    for (const auto& ladder : ladders) {
      Args deck_args = Arguments(d, "deck");
      deck_args.insert(deck_args.end(), {"--form", ladder.form});
      const auto deck = DeckElements(testing::RunCommandLine(deck_args).out);
      const FloatJson& rows = j["ladders"][ladder.name];
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(d.order + 2));
      ASSERT_EQ(deck.size(), rows.size());
      for (int row = 0; row <= d.order + 1; ++row) {
        const FloatJson& r = rows[row];
        EXPECT_EQ(Bits(r["value"].get<float>()), Bits(tables.e[row][ladder.column]))
            << ladder.name << " row " << row;
        EXPECT_EQ(r["name"], deck[row].name);
        EXPECT_EQ(r["kind"], KindOf(deck[row].name));
        EXPECT_EQ(r["nodes"], FloatJson::array({deck[row].a, deck[row].b})) << r.dump();
      }
    }
  }
}

TEST(CommandLineCsv, OneRowPerElementOfBothFormsWithTheJsonsValues) {
  for (const Design& d : kDesigns) {
    const auto csv = testing::RunCommandLine(Arguments(d, "csv"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const FloatJson j = FloatJson::parse(testing::RunCommandLine(Arguments(d, "json")).out);
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "form,name,kind,node_a,node_b,value");
    for (const char* form : {"shunt", "series"}) {
      for (const FloatJson& r : j["ladders"][form]) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        std::string field[6];
        for (std::string& f : field) std::getline(fields, f, ',');
        EXPECT_EQ(field[0], form);
        EXPECT_EQ(field[1], r["name"]);
        EXPECT_EQ(field[2], r["kind"]);
        EXPECT_EQ(std::stoi(field[3]), r["nodes"][0]);
        EXPECT_EQ(std::stoi(field[4]), r["nodes"][1]);
        EXPECT_EQ(Bits(std::strtof(field[5].c_str(), nullptr)), Bits(r["value"].get<float>()))
            << line;
      }
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
}

}  // namespace
}  // namespace zd
