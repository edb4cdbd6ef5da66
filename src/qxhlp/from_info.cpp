/*
 * Reads the Info manuals named on the command line, converts them together into one book and
 * writes it.
 */
#include <iostream>
#include <stdexcept>

#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/info_convert.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

int FromInfo(std::span<const char* const> args) {
  ConversionArgs parsed;
  if (!ParseConversionArgs("from-info", args, parsed)) return kUsageOrFile;
  std::vector<InfoManual> manuals;
  try {
    // Reading ends before conversion starts, because ConvertInfo needs the names of all manuals to
    // tell which references can become links.
    for (const std::string& file : parsed.inputs) manuals.push_back(ReadInfoManual(file));
  } catch (const std::runtime_error& e) {
    std::cerr << "qxhlp: " << Printable(e.what()) << '\n';
    return kUsageOrFile;
  }
  ConvertOutput output;
  HelpBook book;
  ConvertInfo(manuals, book, output.Sink());
  return output.Write(book, parsed.out) ? kDone : kUsageOrFile;
}

}  // namespace qx::qxhlp
