#include "shell/errormsg.h"

#include <algorithm>

#include "platform/ui/label.h"

namespace qx::shell {

namespace {

// The label reserves one line of this many characters per part of the message, more when
// the message breaks into more lines.
constexpr int kLineLength = 60;
constexpr int kMaxLines = 16;
// Narrower than this, the client area could not hold the 12-cell OK button.
constexpr int kMinLabelWidth = 10;

}  // namespace

void frmErrorMsg_Load(const ErrorDialog& dialog, lang::Encoding encoding) {
  ui::Form& form = *frmErrorMsg;
  ui::Control& label = form.Find("lblErrorMsg");
  ui::Control& ok = form.Find("cmdOK");
  const int length = dialog.msg_length;

  int width = kLineLength;
  int lines = length / kLineLength + (length % kLineLength != 0 ? 1 : 0);
  if (length <= kLineLength) {
    width = std::max(length, kMinLabelWidth);
    lines = 1;
  }
  // Broken at blanks and at line breaks, the message can need more lines than its length
  // promises: the label gets them all, up to the tallest dialog.
  lines = std::max(lines, ui::CaptionRows(dialog.error_msg, width, encoding));
  label.SetWidth(width);
  label.SetHeight(std::min(lines, kMaxLines));
  form.SetWidth(label.Width() + 4);
  form.SetHeight(label.Height() + 7);
  label.SetLeft(1);
  label.SetTop(1);
  ok.SetTop(form.Height() - 5);
  ok.SetLeft(form.Width() / 2 - ok.Width() / 2 - 1);
  // One row above the centre, but never above the screen: on a 24-row screen the
  // tallest dialog would otherwise lose its title row.
  form.Centre(1, true);
}

void cmdOK_Click() { frmErrorMsg.Unload(); }

}  // namespace qx::shell
