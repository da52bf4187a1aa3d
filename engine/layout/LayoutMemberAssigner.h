#pragma once

#include <string>

namespace eng {

class Node;
class Ref;

// An owner's hook for the named nodes of a document: called once per node
// that names an owner member, after the node and its children are read.
// Answers whether the owner took the node; the reader keeps what nobody took.
class LayoutMemberAssigner {
public:
  virtual bool assignMember(Ref* owner, const std::string& memberName, Node* node) = 0;

protected:
  ~LayoutMemberAssigner() = default;
};

}  // namespace eng
