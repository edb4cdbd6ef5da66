#include <iostream>

#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/man_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromMan(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-man", args, parsed)) return kUsageOrFile;
  std::vector<ManPage> pages;
  for (const std::string& page : parsed.inputs) {
    std::optional<ManPage> rendered = RenderManPage(page);
    if (!rendered) {
      std::cerr << "qxhlp: " << Printable(page) << ": no such manual page\n";
      return kUsageOrFile;
    }
    pages.push_back(std::move(*rendered));
  }
  ConvertOutput output;
  HelpBook book;
  ConvertManPages(pages, book, output.Sink());
  return output.Write(book, parsed.out) ? kDone : kUsageOrFile;
}

}  // namespace qx::qxhlp
