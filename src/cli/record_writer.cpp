#include "cli/record_writer.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "text/number_text.h"

namespace cli {

using analysis::Cell;
using analysis::Column;
using analysis::PathAnalysis;
using analysis::RecordLayout;

void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  // libcsv's writer quotes the field and doubles its quotes; it says how much room it
  // needs, at most two bytes per byte and the two quotes.
  const std::size_t start = out.size();
  out.resize(start + 2 * text.size() + 2);
  const std::size_t used =
      csv_write(out.data() + start, out.size() - start, text.data(), text.size());
  out.resize(start + used);
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// The text of one record, built in a buffer of its own with plain stores and handed to
// the sink whole: appending each piece to a std::string cost more than the pieces.
class RecordText {
 public:
  void Clear() { end_ = 0; }
  std::string_view View() const { return {data_.data(), end_}; }

  /// A place for at least `bytes` more bytes; Advance says how many were used.
  char* Room(std::size_t bytes) {
    if (data_.size() - end_ < bytes) data_.resize(std::max(2 * data_.size(), end_ + bytes));
    return data_.data() + end_;
  }
  void Advance(const char* to) { end_ = static_cast<std::size_t>(to - data_.data()); }

  void Append(std::string_view text) {
    char* at = Room(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    end_ += text.size();
  }
  void Append(char c) {
    *Room(1) = c;
    ++end_;
  }
  void AppendNumber(double value) {
    Advance(text::WriteShortest(Room(text::kShortestBytes), value));
  }

 private:
  std::vector<char> data_ = std::vector<char>(4096);
  std::size_t end_ = 0;
};

bool NeedsCsvQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// A CSV field as AppendCsvField writes it.
void AppendCsvText(RecordText& out, std::string_view text) {
  if (!NeedsCsvQuotes(text)) return out.Append(text);
  char* at = out.Room(2 * text.size() + 2);
  out.Advance(at + csv_write(at, 2 * text.size() + 2, text.data(), text.size()));
}

// A JSON string as AppendJsonString writes it. Printable ASCII other than the quote and
// the backslash stands for itself, so that text is quoted as it is; anything else goes
// through the JSON library.
void AppendJsonText(RecordText& out, std::string_view text) {
  bool plain = true;
  for (char c : text) plain &= c >= 0x20 && c != '"' && c != '\\';
  if (!plain) {
    std::string escaped;
    AppendJsonString(escaped, text);
    return out.Append(escaped);
  }
  out.Append('"');
  out.Append(text);
  out.Append('"');
}

// One value: numbers and booleans are written alike in both formats; an empty value and
// text are each format's own.
void AppendCell(RecordText& out, const Cell& cell, std::string_view empty,
                void (*appendText)(RecordText&, std::string_view)) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      out.Append(empty);
      break;
    case Cell::Kind::kNumber:
      out.AppendNumber(cell.number);
      break;
    case Cell::Kind::kBoolean:
      out.Append(cell.flag ? std::string_view("true") : std::string_view("false"));
      break;
    case Cell::Kind::kText:
      appendText(out, cell.text);
      break;
  }
}

// The cell copied through in place `i`: empty text where the row has none.
Cell PassThroughCell(std::span<const std::string_view> cells, std::size_t i) {
  return Cell::Text(i < cells.size() ? cells[i] : std::string_view{});
}

class CsvWriter : public RecordWriter {
 public:
  CsvWriter(const RecordLayout& layout, ByteSink& sink, bool header,
            std::span<const std::string> passThroughNames)
      : layout_(layout), sink_(sink), header_(header), passThroughNames_(passThroughNames) {}

  void Begin() override {
    if (!header_) return;
    std::string& out = sink_.Buffer();
    bool first = true;
    const auto name = [&](std::string_view text) {
      if (!first) out += ',';
      first = false;
      AppendCsvField(out, text);
    };
    for (const std::string& passThrough : passThroughNames_) name(passThrough);
    for (const Column& column : layout_) name(column.name);
    out += '\n';
    sink_.Written();
  }

  void Write(std::span<const std::string_view> passThrough, const PathAnalysis& path) override {
    text_.Clear();
    for (std::size_t i = 0; i < passThroughNames_.size(); ++i) {
      if (i > 0) text_.Append(',');
      AppendCell(text_, PassThroughCell(passThrough, i), "", AppendCsvText);
    }
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      if (i > 0 || !passThroughNames_.empty()) text_.Append(',');
      AppendCell(text_, layout_[i].value(path, scratch_), "", AppendCsvText);
    }
    text_.Append('\n');
    sink_.Write(text_.View());
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  bool header_;
  std::span<const std::string> passThroughNames_;
  std::string scratch_;
  RecordText text_;
};

class JsonWriter : public RecordWriter {
 public:
  JsonWriter(const RecordLayout& layout, ByteSink& sink,
             std::span<const std::string> passThroughNames)
      : layout_(layout), sink_(sink), passThroughCount_(passThroughNames.size()) {
    // Each key once, escaped, with its separators: `{"name":` then `,"name":`.
    const auto key = [&](std::string_view name) {
      std::string text = keys_.empty() ? "{" : ",";
      AppendJsonString(text, name);
      text += ':';
      keys_.push_back(std::move(text));
    };
    for (const std::string& name : passThroughNames) key(name);
    for (const Column& column : layout_) key(column.name);
  }

  void Write(std::span<const std::string_view> passThrough, const PathAnalysis& path) override {
    text_.Clear();
    if (keys_.empty()) text_.Append('{');
    for (std::size_t i = 0; i < passThroughCount_; ++i) {
      text_.Append(keys_[i]);
      AppendCell(text_, PassThroughCell(passThrough, i), "null", AppendJsonText);
    }
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      text_.Append(keys_[passThroughCount_ + i]);
      AppendCell(text_, layout_[i].value(path, scratch_), "null", AppendJsonText);
    }
    text_.Append("}\n");
    sink_.Write(text_.View());
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  std::size_t passThroughCount_;
  std::vector<std::string> keys_;
  std::string scratch_;
  RecordText text_;
};

// Rows of cells under a list of names, in CSV or as JSON objects: the same cells as
// the record writers, for records gathered elsewhere than in a PathAnalysis.
class CellsWriter : public CellRowWriter {
 public:
  CellsWriter(RecordFormat format, std::vector<std::string> names, ByteSink& sink, bool header)
      : json_(format == RecordFormat::kJson),
        names_(std::move(names)),
        sink_(sink),
        header_(header) {
    if (!json_) return;
    for (const std::string& name : names_) {
      std::string key = keys_.empty() ? "{" : ",";
      AppendJsonString(key, name);
      keys_.push_back(std::move(key) + ':');
    }
  }

  void Begin() override {
    if (json_ || !header_) return;
    std::string& out = sink_.Buffer();
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i > 0) out += ',';
      AppendCsvField(out, names_[i]);
    }
    out += '\n';
    sink_.Written();
  }

  void Write(std::span<const Cell> cells) override {
    text_.Clear();
    if (json_ && keys_.empty()) text_.Append('{');
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const Cell cell = i < cells.size() ? cells[i] : Cell::Empty();
      if (json_) {
        text_.Append(keys_[i]);
        AppendCell(text_, cell, "null", AppendJsonText);
      } else {
        if (i > 0) text_.Append(',');
        AppendCell(text_, cell, "", AppendCsvText);
      }
    }
    text_.Append(json_ ? "}\n" : "\n");
    sink_.Write(text_.View());
  }

 private:
  bool json_;
  std::vector<std::string> names_;
  ByteSink& sink_;
  bool header_;
  std::vector<std::string> keys_;
  RecordText text_;
};

}  // namespace

std::unique_ptr<CellRowWriter> MakeCellRowWriter(RecordFormat format,
                                                 std::vector<std::string> names, ByteSink& sink,
                                                 bool header) {
  return std::make_unique<CellsWriter>(format, std::move(names), sink, header);
}

std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, const RecordLayout& layout,
                                               ByteSink& sink, bool header,
                                               std::span<const std::string> passThroughNames) {
  if (format == RecordFormat::kJson)
    return std::make_unique<JsonWriter>(layout, sink, passThroughNames);
  return std::make_unique<CsvWriter>(layout, sink, header, passThroughNames);
}

}  // namespace cli
