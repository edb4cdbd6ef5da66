#pragma once
// A loaded form against what its layout should build: the form's own properties, and a
// table of its controls, one row a control in creation order. The layout tests of every
// form share it, so that each form is held to the same properties.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/scrollbar.h"

namespace qx::support {

struct ExpectedForm {
  const char* name;
  const char* caption;
  const char* tag;
  int left, top, width, height;
  int clientWidth, clientHeight;
  bool controlBox;
  bool autoRedraw;
  int back = 7, fore = 0;
};

// As loaded and before anything shows it, a form is hidden.
inline void ExpectForm(const ui::Form& form, const ExpectedForm& f) {
  EXPECT_EQ(form.Name(), f.name);
  EXPECT_EQ(form.Caption(), f.caption);
  EXPECT_EQ(form.Tag(), f.tag);
  EXPECT_EQ(form.Left(), f.left);
  EXPECT_EQ(form.Top(), f.top);
  EXPECT_EQ(form.Width(), f.width);
  EXPECT_EQ(form.Height(), f.height);
  EXPECT_EQ(form.ClientWidth(), f.clientWidth);
  EXPECT_EQ(form.ClientHeight(), f.clientHeight);
  EXPECT_EQ(form.ControlBox(), f.controlBox);
  EXPECT_EQ(form.AutoRedraw(), f.autoRedraw);
  EXPECT_EQ(form.BackColor(), f.back);
  EXPECT_EQ(form.ForeColor(), f.fore);
  EXPECT_FALSE(form.Visible());
}

struct ExpectedControl {
  const char* name;
  int index;  // -1: not a control array
  ui::ControlKind kind;
  int left, top, width, height;
  const char* caption;  // null: not compared, the kind has none
  int tabIndex;
  bool tabStop;
  bool visible = true;
  bool enabled = true;
  int back = 7, fore = 0;
  const char* container = "";  // the picture box that holds it; "" for the form itself
  bool border = false;         // of labels and picture boxes
};

// Fatal when the number of controls differs; callers wrap it in ASSERT_NO_FATAL_FAILURE.
inline void ExpectControls(const ui::Form& form, std::span<const ExpectedControl> rows) {
  ASSERT_EQ(form.Controls().size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ExpectedControl& r = rows[i];
    const ui::Control& c = *form.Controls()[i];
    SCOPED_TRACE(r.index < 0 ? std::string(r.name)
                             : std::string(r.name) + "(" + std::to_string(r.index) + ")");
    EXPECT_EQ(c.Name(), r.name);
    EXPECT_EQ(c.Index(), r.index);
    EXPECT_EQ(&form.Find(r.name, r.index), &c);
    EXPECT_EQ(c.Kind(), r.kind);
    // An attached scroll bar is placed by the frame: its design position has no effect.
    const auto* bar = dynamic_cast<const ui::ScrollBar*>(&c);
    if (!bar || !bar->Attached()) {
      EXPECT_EQ(c.Left(), r.left);
      EXPECT_EQ(c.Top(), r.top);
      EXPECT_EQ(c.Width(), r.width);
      EXPECT_EQ(c.Height(), r.height);
    }
    if (r.caption) {
      EXPECT_EQ(c.Caption(), r.caption);
    }
    EXPECT_EQ(c.TabIndex(), r.tabIndex);
    EXPECT_EQ(c.TabStop(), r.tabStop);
    EXPECT_EQ(c.Visible(), r.visible);
    EXPECT_EQ(c.Enabled(), r.enabled);
    EXPECT_EQ(c.BackColor(), r.back);
    EXPECT_EQ(c.ForeColor(), r.fore);
    EXPECT_EQ(c.Container() ? c.Container()->Name() : std::string(), r.container);
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
      EXPECT_EQ(label->Border(), r.border);
    }
    if (const auto* box = dynamic_cast<const ui::PictureBox*>(&c)) {
      EXPECT_EQ(box->Border(), r.border);
    }
  }
}

}  // namespace qx::support
