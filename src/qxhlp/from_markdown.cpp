/*
 * Loads the named Markdown files whole, then converts them together into one book and writes it.
 * The first file that cannot be opened ends the run before any output is made.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/markdown_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromMarkdown(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-markdown", args, parsed)) return kUsageOrFile;
  std::vector<MarkdownDocument> documents;
  for (const std::string& file : parsed.inputs) {
    std::error_code ignored;
    std::ifstream in(file, std::ios::binary);
    // Opening a directory for reading can succeed on Linux, so the kind of file is tested too; the
    // error_code overload reports failure without throwing.
    if (!in.is_open() || !std::filesystem::is_regular_file(file, ignored)) {
      std::cerr << "qxhlp: " << Printable(file) << ": cannot open\n";
      return kUsageOrFile;
    }
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
      std::cerr << "qxhlp: " << Printable(file) << ": cannot read\n";
      return kUsageOrFile;
    }
    // Documents are known by file name alone: "docs/guide.md" becomes "guide.md".
    documents.push_back({std::filesystem::path(file).filename().string(), std::move(text)});
  }
  ConvertOutput output;
  HelpBook book;
  ConvertMarkdown(documents, book, output.Sink());
  return output.Write(book, parsed.out) ? kDone : kUsageOrFile;
}

}  // namespace qx::qxhlp
