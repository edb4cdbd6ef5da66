/*
 * Reads all the Info manuals named as inputs, then converts them together into one book, which
 * Convert writes out.
 */
#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/info_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromInfo(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-info", args, parsed)) return kUsageOrFile;
  return Convert(parsed, [&](ConvertOutput& output, HelpBook& book, std::string& current) {
    std::vector<InfoManual> manuals;
    for (const std::string& file : parsed.inputs) {
      current = file;
      manuals.push_back(ReadInfoManual(file));
      // The files a manual was read from are known only after reading, so the check against the
      // output comes here, still before anything is written.
      for (const std::string& read : manuals.back().files) output.Input(read);
    }
    ConvertInfo(manuals, book, output.Sink());
  });
}

}  // namespace qx::qxhlp
