#include <algorithm>
#include <filesystem>

#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/input_file.h"
#include "qxhlp/markdown_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromMarkdown(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-markdown", args, parsed)) return kUsageOrFile;
  return Convert(parsed, [&](ConvertOutput& output, HelpBook& book, std::string& current) {
    std::vector<MarkdownDocument> documents;
    for (const std::string& file : parsed.inputs) {
      current = file;
      std::string text = ReadInput(file);
      // md4c keeps a record of every NUL byte it meets; another control byte, which
      // converts as a NUL does (to a blank), costs it nothing.
      std::replace(text.begin(), text.end(), '\0', '\x01');
      output.Input(file);
      documents.push_back({std::filesystem::path(file).filename().string(), std::move(text)});
    }
    ConvertMarkdown(documents, book, output.Sink());
  });
}

}  // namespace qx::qxhlp
