// A message box is a form built on the spot: the message in a label (its "&" doubled,
// so that a message never grows an access key), one "OK" button that is both Default
// and Cancel, sized to the wrapped message and centred on the screen. It runs in the
// same modal loop as every modal form.
#include <algorithm>
#include <string>

#include "platform/lang/error.h"
#include "platform/ui/handlers.h"
#include "platform/ui/runtime_impl.h"
#include "platform/ui/text_wrap.h"

namespace qx::ui {

namespace {

constexpr int kButtonWidth = 10, kButtonHeight = 3;
constexpr int kMargin = 2;          // blank columns between the frame and the message
constexpr int kMaxTextWidth = 64;

std::string LiteralCaption(std::string_view text) {
  std::string caption;
  for (char c : text) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

}  // namespace

void Runtime::MessageBox(std::string_view message, int buttons, std::string_view title) {
  if (buttons != 0) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
  const int screenWidth = ScreenWidth();
  const int wrapWidth = std::clamp(screenWidth - 2 * (kMargin + 1) - 4, 1, kMaxTextWidth);
  const std::vector<LineSpan> lines = WrapText(message, wrapWidth, textEncoding_);
  int textWidth = 0;
  for (const LineSpan& l : lines) textWidth = std::max(textWidth, l.columns);
  const int lineCount = std::max(1, static_cast<int>(lines.size()));
  const int titleWidth = textEncoding_ == lang::Encoding::Utf8 ? lang::utf8::Columns(title) : static_cast<int>(title.size());
  const int inner = std::max({textWidth, titleWidth + 2, kButtonWidth});
  const int width = inner + 2 * kMargin + 2;
  const int height = lineCount + kButtonHeight + 4;  // frame, blank, text, blank, button, frame

  const std::string caption = LiteralCaption(message);
  FormLayout layout{.name = {}, .caption = title, .tag = {},
                .left = 0, .top = 0,
                .width = width, .height = height,
                .backColor = GetAppearance(Setting::MenuBackColor),
                .foreColor = GetAppearance(Setting::MenuForeColor), .controls = {}};
  layout.controls.push_back({.kind = ControlKind::Label, .name = "lblMessage", .left = kMargin,
                           .top = 1, .width = inner, .height = lineCount, .caption = caption,
                           .backColor = layout.backColor, .foreColor = layout.foreColor,
                           .alignment = lines.size() > 1 ? Alignment::Left : Alignment::Center});
  layout.controls.push_back({.kind = ControlKind::Button, .name = "cmdOK",
                           .left = (width - 2 - kButtonWidth) / 2, .top = lineCount + 2,
                           .width = kButtonWidth, .height = kButtonHeight, .caption = "OK",
                           .backColor = layout.backColor, .foreColor = layout.foreColor,
                           .tabStop = true, .isDefault = true, .isCancel = true});

  // The OK button closes the innermost modal form, which is this box while it is up.
  static const FormHandlers kHandlers = [] {
    FormHandlers handlers;
    OnClick(handlers, "cmdOK", [] {
      Runtime& rt = Runtime::Current();
      rt.Hide(*rt.impl_->modal.back().form);
    });
    return handlers;
  }();
  const auto box = std::make_shared<Form>(*this, layout, kHandlers);
  box->Centre(0, true);
  struct Close {
    Runtime& rt;
    Form& box;
    ~Close() {
      rt.Hide(box);
      box.MarkUnloaded();
    }
  } close{*this, *box};
  ShowModal(*box);
}

}  // namespace qx::ui
