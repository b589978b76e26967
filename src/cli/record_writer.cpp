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

// The most a number, a flag or an empty value takes in either format.
constexpr std::size_t kCellRoom = text::kShortestBytes;

// The text of one record, built in a buffer of its own with plain stores and handed to
// the sink whole. Each record starts with room for all its keys, separators, numbers and
// flags, so that only a text cell, whose length has no bound, asks for room again.
class RecordText {
 public:
  /// Starts a record with room for `bytes`; returns where it starts.
  char* Start(std::size_t bytes) {
    if (data_.size() < bytes) data_.resize(std::max(2 * data_.size(), bytes));
    return data_.data();
  }
  /// Room for `bytes` more after `at`, where the record so far ends; returns where it
  /// ends now, since the record may have moved.
  char* Ensure(char* at, std::size_t bytes) {
    const auto used = static_cast<std::size_t>(at - data_.data());
    if (data_.size() - used < bytes) data_.resize(std::max(2 * data_.size(), used + bytes));
    return data_.data() + used;
  }
  std::string_view Until(const char* end) const {
    return {data_.data(), static_cast<std::size_t>(end - data_.data())};
  }

 private:
  std::vector<char> data_ = std::vector<char>(4096);
};

char* Put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The names of the fields as JSON keys with their separators (`{"name":`, `,"name":`),
// each followed by enough spare bytes that a short one is copied as one fixed block,
// with no call for its length.
class JsonKeys {
 public:
  JsonKeys() = default;
  explicit JsonKeys(std::span<const std::string> names) {
    for (const std::string& name : names) {
      std::string key = keys_.empty() ? "{" : ",";
      AppendJsonString(key, name);
      key += ':';
      sizes_.push_back(key.size());
      key.append(kBlock, '\0');
      keys_.push_back(std::move(key));
    }
  }
  bool Empty() const { return keys_.empty(); }
  std::size_t Count() const { return keys_.size(); }
  /// The room the keys take in a record, with the spare bytes a copy may write over.
  std::size_t Room() const {
    std::size_t bytes = 0;
    for (const std::string& key : keys_) bytes += key.size();
    return bytes;
  }
  char* Put(char* at, std::size_t i) const {
    if (sizes_[i] <= kBlock) {
      std::memcpy(at, keys_[i].data(), kBlock);
    } else {
      std::memcpy(at, keys_[i].data(), sizes_[i]);
    }
    return at + sizes_[i];
  }

 private:
  static constexpr std::size_t kBlock = 32;
  std::vector<std::string> keys_;
  std::vector<std::size_t> sizes_;
};

bool NeedsCsvQuotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// The two formats' ways with a value: numbers and booleans are written alike in both; an
// empty value and text are each format's own. Text asks for room for itself and
// `rest`, the room of the record's cells still to come.
struct CsvCells {
  static char* PutEmpty(char* at) { return at; }
  // A CSV field as AppendCsvField writes it.
  static char* PutText(RecordText& out, char* at, std::string_view text, std::size_t rest) {
    if (!NeedsCsvQuotes(text)) return Put(out.Ensure(at, text.size() + rest), text);
    at = out.Ensure(at, 2 * text.size() + 2 + rest);
    return at + csv_write(at, 2 * text.size() + 2, text.data(), text.size());
  }
};

struct JsonCells {
  static char* PutEmpty(char* at) {
    std::memcpy(at, "null", 4);
    return at + 4;
  }
  // A JSON string as AppendJsonString writes it. Printable ASCII other than the quote
  // and the backslash stands for itself, so that text is quoted as it is; anything else
  // goes through the JSON library.
  static char* PutText(RecordText& out, char* at, std::string_view text, std::size_t rest) {
    bool plain = true;
    for (char c : text) plain &= c >= 0x20 && c != '"' && c != '\\';
    if (!plain) {
      std::string escaped;
      AppendJsonString(escaped, text);
      return Put(out.Ensure(at, escaped.size() + rest), escaped);
    }
    at = out.Ensure(at, text.size() + 2 + rest);
    *at = '"';
    at = Put(at + 1, text);
    *at = '"';
    return at + 1;
  }
};

template <typename Cells>
char* PutCell(RecordText& out, char* at, const Cell& cell, std::size_t rest) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      return Cells::PutEmpty(at);
    case Cell::Kind::kNumber:
      return text::WriteShortest(at, cell.number);
    case Cell::Kind::kBoolean:
      std::memcpy(at, cell.flag ? "true" : "false", 5);
      return at + (cell.flag ? 4 : 5);
    case Cell::Kind::kText:
      return Cells::PutText(out, at, cell.text, rest);
  }
  return at;
}

// A field of a record: a number read straight from where the layout says it stands,
// else whatever the layout's function gives.
template <typename Cells>
char* PutField(RecordText& out, char* at, const analysis::CellSource& source,
               const PathAnalysis& path, std::string& scratch, std::size_t rest) {
  if (source.result)
    return path.hasResults ? text::WriteShortest(at, path.results.*source.result)
                           : Cells::PutEmpty(at);
  if (source.input)
    return path.hasInputs ? text::WriteShortest(at, path.inputs.*source.input)
                          : Cells::PutEmpty(at);
  return PutCell<Cells>(out, at, source(path, scratch), rest);
}

// The cell copied through in place `i`: empty text where the row has none.
Cell PassThroughCell(std::span<const std::string_view> cells, std::size_t i) {
  return Cell::Text(i < cells.size() ? cells[i] : std::string_view{});
}

// The room of a record of `cells` values, with their keys or separators and its end.
std::size_t RecordRoom(std::size_t cells, const JsonKeys& keys) {
  return cells * (kCellRoom + 1) + keys.Room() + 2;
}

class CsvWriter : public RecordWriter {
 public:
  CsvWriter(const RecordLayout& layout, ByteSink& sink, bool header,
            std::span<const std::string> passThroughNames)
      : layout_(layout),
        sink_(sink),
        header_(header),
        passThroughNames_(passThroughNames),
        room_(RecordRoom(passThroughNames.size() + layout.size(), {})) {}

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
    // Each cell followed by a comma, the last comma then made the line's end.
    char* at = text_.Start(room_);
    char* const start = at;
    for (std::size_t i = 0; i < passThroughNames_.size(); ++i) {
      at = PutCell<CsvCells>(text_, at, PassThroughCell(passThrough, i), room_);
      *at++ = ',';
    }
    for (const Column& column : layout_) {
      at = PutField<CsvCells>(text_, at, column.value, path, scratch_, room_);
      *at++ = ',';
    }
    if (at == start) ++at;
    at[-1] = '\n';
    sink_.Write(text_.Until(at));
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  bool header_;
  std::span<const std::string> passThroughNames_;
  std::size_t room_;
  std::string scratch_;
  RecordText text_;
};

std::vector<std::string> JsonNames(const RecordLayout& layout,
                                   std::span<const std::string> passThroughNames) {
  std::vector<std::string> names(passThroughNames.begin(), passThroughNames.end());
  for (const Column& column : layout) names.push_back(column.name);
  return names;
}

class JsonWriter : public RecordWriter {
 public:
  JsonWriter(const RecordLayout& layout, ByteSink& sink,
             std::span<const std::string> passThroughNames)
      : layout_(layout),
        sink_(sink),
        passThroughCount_(passThroughNames.size()),
        keys_(JsonNames(layout, passThroughNames)),
        room_(RecordRoom(keys_.Count(), keys_)) {}

  void Write(std::span<const std::string_view> passThrough, const PathAnalysis& path) override {
    char* at = text_.Start(room_);
    if (keys_.Empty()) *at++ = '{';
    for (std::size_t i = 0; i < passThroughCount_; ++i) {
      at = keys_.Put(at, i);
      at = PutCell<JsonCells>(text_, at, PassThroughCell(passThrough, i), room_);
    }
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      at = keys_.Put(at, passThroughCount_ + i);
      at = PutField<JsonCells>(text_, at, layout_[i].value, path, scratch_, room_);
    }
    std::memcpy(at, "}\n", 2);
    sink_.Write(text_.Until(at + 2));
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  std::size_t passThroughCount_;
  JsonKeys keys_;
  std::size_t room_;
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
    if (json_) keys_ = JsonKeys(names_);
    room_ = RecordRoom(names_.size(), keys_);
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
    char* at = text_.Start(room_);
    if (json_ && keys_.Empty()) *at++ = '{';
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const Cell cell = i < cells.size() ? cells[i] : Cell::Empty();
      if (json_) {
        at = keys_.Put(at, i);
        at = PutCell<JsonCells>(text_, at, cell, room_);
      } else {
        if (i > 0) *at++ = ',';
        at = PutCell<CsvCells>(text_, at, cell, room_);
      }
    }
    if (json_) *at++ = '}';
    *at++ = '\n';
    sink_.Write(text_.Until(at));
  }

 private:
  bool json_;
  std::vector<std::string> names_;
  ByteSink& sink_;
  bool header_;
  JsonKeys keys_;
  std::size_t room_ = 0;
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
