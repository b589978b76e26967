#include "cli/record_writer.h"

#include <csv.h>

#include <nlohmann/json.hpp>

#include "cli/number_text.h"

namespace cli {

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

// One value: numbers and booleans are written alike in both formats; an empty value and
// text are each format's own.
void AppendCell(std::string& out, const Cell& cell, std::string_view empty,
                void (*appendText)(std::string&, std::string_view)) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      out += empty;
      break;
    case Cell::Kind::kNumber:
      AppendShortest(out, cell.number);
      break;
    case Cell::Kind::kBoolean:
      out += cell.flag ? "true" : "false";
      break;
    case Cell::Kind::kText:
      appendText(out, cell.text);
      break;
  }
}

class CsvWriter : public RecordWriter {
 public:
  CsvWriter(const RecordLayout& layout, ByteSink& sink, bool header)
      : layout_(layout), sink_(sink), header_(header) {}

  void Begin() override {
    if (!header_) return;
    std::string& out = sink_.Buffer();
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      if (i > 0) out += ',';
      AppendCsvField(out, layout_[i].name);
    }
    out += '\n';
    sink_.Written();
  }

  void Write(const PathOutcome& outcome) override {
    std::string& out = sink_.Buffer();
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      if (i > 0) out += ',';
      AppendCell(out, layout_[i].value(outcome, scratch_), "", AppendCsvField);
    }
    out += '\n';
    sink_.Written();
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  bool header_;
  std::string scratch_;
};

class JsonWriter : public RecordWriter {
 public:
  JsonWriter(const RecordLayout& layout, ByteSink& sink) : layout_(layout), sink_(sink) {
    // Each key once, escaped, with its separators: `{"name":` then `,"name":`.
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      std::string key = i == 0 ? "{" : ",";
      AppendJsonString(key, layout_[i].name);
      key += ':';
      keys_.push_back(std::move(key));
    }
  }

  void Write(const PathOutcome& outcome) override {
    std::string& out = sink_.Buffer();
    if (layout_.empty()) out += '{';
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      out += keys_[i];
      AppendCell(out, layout_[i].value(outcome, scratch_), "null", AppendJsonString);
    }
    out += "}\n";
    sink_.Written();
  }

 private:
  const RecordLayout& layout_;
  ByteSink& sink_;
  std::vector<std::string> keys_;
  std::string scratch_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeRecordWriter(RecordFormat format, const RecordLayout& layout,
                                               ByteSink& sink, bool header) {
  if (format == RecordFormat::kJson) return std::make_unique<JsonWriter>(layout, sink);
  return std::make_unique<CsvWriter>(layout, sink, header);
}

}  // namespace cli
