#include "engine/layout/MenuLoader.h"

#include "engine/ui/Menu.h"

namespace eng {

Node* MenuLoader::createNode(LayoutReader&) { return Menu::create(); }

}  // namespace eng
