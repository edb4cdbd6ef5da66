#pragma once
// Markdown documents (CommonMark with tables, parsed by md4c) to one help book: each
// heading of level 1 or 2 starts a topic named by the heading; links to headings, of the
// same document or of another one converted in the same run, become links; paragraphs and
// lists are wrapped at the help window's text width; tables and code keep their columns.
#include <string>
#include <vector>

#include "qxhlp/help_book.h"

namespace qx::qxhlp {

struct MarkdownDocument {
  std::string name;  // the file's name, as links from other documents give it
  std::string text;  // UTF-8
};

// The first topic is Contents unless a heading is named so.
void ConvertMarkdown(const std::vector<MarkdownDocument>& documents, HelpBook& book, const WarningSink& warn);

// The anchor of a heading as links write it: "Getting started!" gives "getting-started".
std::string HeadingAnchor(std::string_view heading);

}  // namespace qx::qxhlp
