/*
 * Drives the Lua bindings of the game manager and the audio managers by running script text and
 * then looking at the C++ side. The script engine owns the Lua state, the fixture owns the game
 * manager that scripts find through getInstance, and sounds are observed on the recorder of the
 * shared audio engine. Error cases compare the text that the bindings raise. Objects a script
 * makes with new are deleted by the script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/Layer.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"
#include "scripting/KovoScriptEngine.h"
#include "vantu_common/core/GameManager.h"

namespace {

using Kind = eng::AudioCall::Kind;

// The game manager, music and effects as level scripts reach them, on the
// game's own audio engine and settings (kept in a temporary folder).
class ScriptApiTest : public testing::Test {
protected:
  void SetUp() override {
    // Scripts create their managers without arguments, so the shared settings and audio engine are
    // used here in place of fixture members. The settings are opened in a temporary folder to keep
    // the tests away from real ones.
    eng::FileUtils::getInstance().setWritablePath(data.path().string());
    eng::Settings::getInstance().open(data / eng::Settings::kFileName);
    assets.write("music/music.plist",
                 "<plist version=\"1.0\"><dict><key>title</key><dict><key>Intro</key><string>title.ogg</string>"
                 "</dict></dict></plist>");
    eng::FileUtils::getInstance().addSearchRoot(assets.path().string());
    // The recorder belongs to the shared engine and outlives a test, so calls from earlier tests
    // are dropped.
    recorder()->clearCalls();
  }

  // The script engine goes before the game manager that its scripts refer to, and the drain
  // follows both. The rest puts the singletons back to a neutral state for the next test.
  void TearDown() override {
    engine = nullptr;
    gameManager = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    eng::FileUtils::getInstance().removeAllSearchRoots();
    eng::Settings::getInstance().close();
    eng::FileUtils::getInstance().setWritablePath("");
  }

  static eng::RecordingAudioBackend* recorder() { return eng::AudioEngine::getInstance()->getRecorder(); }
  static bool played(Kind kind, const std::string& file) {
    const auto& calls = recorder()->getCalls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const eng::AudioCall& call) { return call.kind == kind && call.file == file; });
  }

  // Each call makes a new runner on the same Lua state. Globals set in one run, such as gm or id,
  // can therefore be read by a later eval.
  LuaTestRunner lua() { return LuaTestRunner(engine->getLuaEngine()->getLuaState()); }

  TempFolder data;
  TempFolder assets;
  eng::RefPtr<GameManager> gameManager = eng::RefPtr<GameManager>::adopt(new GameManager());
  eng::RefPtr<KovoScriptEngine> engine = eng::makeRef<KovoScriptEngine>();
};

TEST_F(ScriptApiTest, ScriptsReachTheGameManagersFlagsAndPlatform) {
  lua().run(R"(
    gm = GameManager:getInstance()
    gm:setTempPaused(true)
    gm:setGameSpeedMod(1.15)
    gm:setIsGameLayerVisible(false)
  )");
  EXPECT_TRUE(gameManager->getTempPaused());
  EXPECT_FLOAT_EQ(gameManager->getGameSpeedMod(), 1.15f);
  EXPECT_EQ(lua().eval("gm:getTempPaused()"), "true");
  EXPECT_EQ(lua().eval("gm:isPlatformType(3)"), "true");
  EXPECT_EQ(lua().eval("gm:isPlatformType(7)"), "false");
  EXPECT_EQ(lua().eval("tolua.type(gm)"), "GameManager");
}

// The game manager is a singleton, and both ways of constructing it from a script are refused
// while one exists. new_local reports itself as 'new' as well, so the two messages are equal.
TEST_F(ScriptApiTest, ASecondGameManagerIsAScriptError) {
  EXPECT_EQ(lua().errorOf("GameManager:new()"), "error in function 'new'.\n     a GameManager already exists.\n");
  EXPECT_EQ(lua().errorOf("GameManager:new_local()"), "error in function 'new'.\n     a GameManager already exists.\n");
  EXPECT_EQ(GameManager::getInstance(), gameManager.get());
}

// Deleting is refused while the manager is a child of a layer and held by the fixture. After both
// have let go, a script may create a manager of its own and delete it, which leaves no instance.
TEST_F(ScriptApiTest, OnlyAnUnusedGameManagerCanBeDeleted) {
  auto rootLayer = eng::makeRef<eng::Layer>();
  rootLayer->addChild(gameManager.get());
  EXPECT_EQ(lua().errorOf("GameManager:getInstance():delete()"),
            "error in function 'delete'.\n     the GameManager is in use.\n");
  rootLayer->removeChild(gameManager.get());
  gameManager = nullptr;
  lua().run("GameManager:new():delete()");
  EXPECT_EQ(GameManager::getInstance(), nullptr);
}

TEST_F(ScriptApiTest, ScriptsPlayMusicAndEffects) {
  // An object from new_local is left to Lua's garbage collector, while one from new belongs to the
  // script, hence the delete at the end. The effect is played through the shared manager, which is
  // the one just created.
  lua().run(R"(
    music = MusicManager:new_local()
    musicStarted = music:init()
    music:play("title")
    effects = SFXManager:new()
    effects:init()
    effects:preloadSFX("sfx/punch.wav")
    id = SFXManager:sharedSFXManager():playSFX("sfx/punch.wav")
    effects:stopSFX(id)
    effects:delete()
  )");
  EXPECT_EQ(lua().eval("musicStarted"), "true");
  EXPECT_EQ(lua().eval("id > 0"), "true");
  EXPECT_TRUE(played(Kind::PlayMusic, "music/title.ogg"));
  EXPECT_TRUE(played(Kind::PreloadEffect, "sfx/punch.wav"));
  EXPECT_TRUE(played(Kind::PlayEffect, "sfx/punch.wav"));
}

TEST_F(ScriptApiTest, ArgumentsAreChecked) {
  lua().run("effects = SFXManager:new()");
  // rfind with position 0 matches at the start of the text only, so this is a prefix check; the
  // rest of the message is not compared.
  EXPECT_EQ(lua().errorOf("effects:playSFX(3, 4)").rfind("error in function 'playSFX'.", 0), 0u);
  // Lua's number 1 is not accepted where a boolean is expected.
  EXPECT_EQ(lua().errorOf("GameManager:getInstance():setTempPaused(1)").rfind("error in function 'setTempPaused'.", 0),
            0u);
  lua().run("effects:delete()");
}

}  // namespace
