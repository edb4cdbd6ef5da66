// HelpRegister: builds the topic table from the help file and resets the state that
// depends on it. The file stays open for the topics to be read from it as they are shown.
// The table reads only up to the first topic here, which tells a help file from any other
// file; it reads on when asked, so that the first topic is on the screen before a large
// file has been read through.
#include <new>

#include "help/help_module.h"
#include "platform/lang/error.h"
#include "platform/lang/files.h"
#include "platform/lang/text.h"

namespace qx::help::HELP {
namespace {

constexpr int kHistoryRoom = 20;

// A name with a directory still gets the prefix, as it always did, but an absolute path
// (qxhelp -f /path/QX.HLP) already says where the file is.
std::string InCurrentDirectory(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == '/') return fileName;
  std::string path = lang::CurrentDirectory();
  if (path.empty() || path.back() != '/') path += '/';
  return path + fileName;
}

}  // namespace

// Memory or reading failed half-way: nothing of this registration is kept, and the file
// is closed, so that the engine counts as not registered rather than using half a table.
void AbandonRegistration() {
  lang::FileTable().Close(intHelpFile);
  intHelpFile = 0;
  udtHelpFile = helpfile::HelpFile();
  strIndexNames = ui::SortedItems();
  HelpMessage("Insufficient memory to display Help.");
  HelpClose();
}

bool EnsureRegistered(const std::string& refusal) {
  if (intHelpFile != 0) return true;
  if (!strHelpPath.empty()) {
    std::string path = strHelpPath;
    int ok = 0;
    HelpRegister(path, ok);
    if (ok != 0) return true;
  }
  HelpMessage(refusal);
  return false;
}

void HelpRegister(std::string& fileName, int& result) {
  result = 0;
  intButtonRowHeight = 3;
  intLinkColor = ui::Runtime::Current().GetAppearance(ui::Setting::AccessKeyColor);
  intDialogBackColor = 7;
  intDialogForeColor = 0;
  udtHelpFile = helpfile::HelpFile();
  strIndexNames = ui::SortedItems();

  lang::Files& files = lang::FileTable();
  try {
    intHelpFile = files.FreeFile();
    files.OpenInput(intHelpFile, fileName);
  } catch (const lang::Error&) {
    // intHelpFile keeps its number and the table its empty places: the engine counts as
    // registered, and a topic asked for later is reported as not found.
    HelpMessage("Help file " + InCurrentDirectory(fileName) +
                " not found or invalid, program will proceed but help will be unavailable.");
    HelpClose();
    return;
  }

  // The file's encoding holds for everything shown from here on, messages included.
  if (!UsingTopicTable([&] { udtHelpFile = helpfile::HelpFile(files.Descriptor(intHelpFile)); })) return;
  ui::Runtime::Current().SetTextEncoding(HelpEncoding());

  bool helpFile = false;
  if (!UsingTopicTable([&] { helpFile = strTopicName.HasTopics(); })) return;
  if (!helpFile) {
    files.Close(intHelpFile);
    intHelpFile = 0;
    HelpMessage(fileName + " is not a valid Help file.");
    return;
  }

  intHistoryCount = 0;
  frmHelpMain->Find("cmdContents").SetEnabled(true);
  frmHelpMain->Find("cmdIndex").SetEnabled(true);
  intHistoryMax = kHistoryRoom;
  try {
    strHistory.assign(static_cast<std::size_t>(intHistoryMax) + 1, std::string());
  } catch (const std::bad_alloc&) {
    AbandonRegistration();
    return;
  }
  strBlankRow = lang::Spaces(ui::ScreenWidth());

  result = -1;
  strHelpPath = fileName.find('/') == std::string::npos ? InCurrentDirectory(fileName) : fileName;
}

}  // namespace qx::help::HELP
