/*
 * Turns the benchmark JSON into one MicroResult per successful entry. A Cursor moves through the
 * text once, and ReadMicroResults sorts each value by its first character: a quote means a string,
 * anything else a scalar.
 */
#include "microbench_json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qx::bench {
namespace {

// Just enough JSON for the benchmark entries: flat objects of strings, numbers and
// booleans.
class Cursor {
 public:
  explicit Cursor(std::string text) : s_(std::move(text)) {}
  void Skip() {
    // Commas count as blanks, so the loops over members and entries need no separator handling.
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t' || s_[i_] == ','))
      ++i_;
  }
  bool At(char c) {
    Skip();
    return i_ < s_.size() && s_[i_] == c;
  }
  void Expect(char c) {
    if (!At(c)) throw std::runtime_error(std::string("benchmark JSON: expected ") + c);
    ++i_;
  }
  std::string String() {
    Expect('"');
    std::string out;
    while (i_ < s_.size() && s_[i_] != '"') {
      // Steps over the backslash so that an escaped quote is kept and does not end the string.
      if (s_[i_] == '\\') ++i_;
      out += s_[i_++];
    }
    ++i_;
    return out;
  }
  // A number or a bare word (true, false, null) as text.
  std::string Scalar() {
    Skip();
    const std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != '\n') ++i_;
    return s_.substr(start, i_ - start);
  }
  bool Find(const std::string& key) {
    // Searches from the start of the text, wherever the cursor stands; the quotes keep longer keys
    // from matching.
    i_ = s_.find("\"" + key + "\"");
    if (i_ == std::string::npos) return false;
    i_ += key.size() + 2;
    Expect(':');
    return true;
  }

 private:
  std::string s_;
  std::size_t i_ = 0;
};

}  // namespace

double MicroResult::Number(const std::string& key) const {
  const auto it = numbers.find(key);
  return it == numbers.end() ? 0.0 : it->second;
}

std::vector<MicroResult> ReadMicroResults(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  Cursor c(text.str());
  if (!c.Find("benchmarks")) throw std::runtime_error("no benchmarks in " + path);
  c.Expect('[');
  std::vector<MicroResult> results;
  while (!c.At(']')) {
    c.Expect('{');
    MicroResult r;
    bool failed = false;
    while (!c.At('}')) {
      const std::string key = c.String();
      c.Expect(':');
      if (c.At('"')) {
        const std::string value = c.String();
        if (key == "name") r.name = value;
        if (key == "time_unit") r.timeUnit = value;
        if (key == "error_message") failed = true;
      } else {
        const std::string value = c.Scalar();
        if (value == "true" && key == "error_occurred") failed = true;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // strtod leaves end at the start when it reads no number, so true, false and null are not
        // stored.
        if (end != value.c_str()) r.numbers[key] = number;
      }
    }
    c.Expect('}');
    // The entry is read to its closing brace even when it failed, which leaves the cursor at the
    // next one.
    if (!failed) results.push_back(std::move(r));
  }
  return results;
}

}  // namespace qx::bench
