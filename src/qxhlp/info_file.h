#pragma once
// Info manuals as files: plain or gzip-compressed, whole or split into sub-files named by
// an indirect table, cut into nodes at the separator byte 31. What the nodes say is
// info_convert's business.
#include <string>
#include <string_view>
#include <vector>

namespace qx::qxhlp {

struct InfoNode {
  std::string name, next, prev, up;  // as the header line gives them
  std::string body;                  // everything after the header line
};

struct InfoAnchor {
  std::string name, node;  // a place inside a node, which references may name
};

struct InfoManual {
  std::string name;  // as references name it: "coreutils" for coreutils.info.gz
  std::vector<InfoNode> nodes;
  std::vector<InfoAnchor> anchors;
  std::vector<std::string> files;  // read for it: the main file, then its sub-files
};

// "coreutils" for ".../coreutils.info.gz", "find" for "find.info-2", "ls" for "ls".
std::string ManualName(std::string_view path);

// The nodes of one file's text, in file order, the sub-files its indirect table names
// (none when it has no such table) and the anchors of its tag table, each with the node
// it lies in.
void SplitInfoText(std::string_view text, std::vector<InfoNode>& nodes,
                   std::vector<std::string>& subFiles, std::vector<InfoAnchor>& anchors);

// The manual at path, with the sub-files of an indirect table read from its folder (each
// also looked for with ".gz" added), every file uncompressed when it is gzip.
// std::runtime_error naming the file when one is missing, no regular file, cannot be
// read, or is cut short, or when the manual holds no node.
InfoManual ReadInfoManual(const std::string& path);

}  // namespace qx::qxhlp
