#include <iostream>
#include <set>

#include "platform/lang/in_parallel.h"
#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/man_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromMan(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-man", args, parsed)) return kUsageOrFile;
  // Rendered side by side: each page is a run of man, which mostly waits for groff.
  std::vector<ManRendering> rendered(parsed.inputs.size());
  lang::ForEachInParallel(rendered.size(), lang::Processors(),
                          [&](std::size_t i, unsigned) { rendered[i] = RenderManPage(parsed.inputs[i]); });
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    if (!rendered[i].page && rendered[i].failure.empty()) {
      const std::string& error = rendered[i].error;
      std::cerr << "qxhlp: " << Printable(parsed.inputs[i]) << ": " << (error.empty() ? "no such manual page" : error) << '\n';
      return kUsageOrFile;
    }
  }
  return Convert(parsed, [&](ConvertOutput& output, HelpBook& book, std::string&) {
    // Two names may find one page (bunzip2 and bzip2): it becomes one topic. A page whose
    // formatting fails is left out; the others are converted.
    std::vector<ManPage> pages;
    std::set<std::pair<std::string, std::string>> seen;
    for (const ManRendering& r : rendered) output.Input(r.path);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i].page) {
        output.Warn({"page not formatted", parsed.inputs[i] + ": " + rendered[i].failure});
        continue;
      }
      const ManPage& page = *rendered[i].page;
      if (!seen.emplace(page.name, page.section).second) {
        output.Warn({"page named twice", parsed.inputs[i] + " is " + page.name + "(" + page.section + ")"});
        continue;
      }
      pages.push_back(std::move(*rendered[i].page));
    }
    ConvertManPages(pages, book, output.Sink());
  });
}

}  // namespace qx::qxhlp
