#pragma once

// Included by the generated engine bindings: the engine's types under the
// names scripts know them by, and the registration entry point.

#include "engine/actions/Actions.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/script/NodeScriptCalls.h"

struct lua_State;

using eng::Color4B;
using eng::Point;
using eng::Rect;
using eng::Ref;
using eng::Size;

using eng::Layer;
using eng::Node;
using eng::Scene;
using eng::Sprite;

using eng::Action;
using eng::ActionInterval;
using eng::Blink;
using eng::DelayTime;
using eng::EaseInOut;
using eng::FadeIn;
using eng::FadeOut;
using eng::FadeTo;
using eng::Hide;
using eng::MoveBy;
using eng::MoveTo;
using eng::Repeat;
using eng::RepeatForever;
using eng::RotateBy;
using eng::RotateTo;
using eng::ScaleTo;
using eng::Sequence;
using eng::Show;
using eng::Spawn;
using eng::ToggleVisibility;

using eng::script::addChild;
using eng::script::createEaseInOut;
using eng::script::createRepeat;
using eng::script::createRepeatForever;
using eng::script::runAction;

// Registers the engine's script types at global scope.
extern "C" int luaopen_KovoEngine(lua_State* state);
