#pragma once
// Push button: 3-D look, centred caption with its access key, Default/Cancel roles;
// Enter or Space while focused, a mouse click, or its access key clicks it.
#include "platform/ui/control.h"

namespace qx::ui {

class Button : public Control {
 public:
  Button(Form& form, const ControlLayout& layout);
  std::string Caption() const override { return caption_; }
  void SetCaption(std::string caption) override;
  bool IsDefault() const { return default_; }
  bool IsCancel() const { return cancel_; }
  // Activates the button as a click does (nothing when disabled or not shown).
  void Click();

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;
  void CancelMouse() override { pressed_ = false; }
  void OnAccessKey() override { Click(); }
  bool TakesEnter() const override { return true; }
  // On the caption's first character.
  screen::Point CursorPosition() const override;

 private:
  bool Emphasised() const;
  // Inside the frame or the brackets, and where the caption starts there (local cells).
  screen::Rect Inside() const;
  screen::Point CaptionAt() const;
  std::string caption_;
  screen::CaptionParse shown_;  // the caption as drawn, parsed when it is set
  bool default_, cancel_;
  bool pressed_ = false;
};

}  // namespace qx::ui
