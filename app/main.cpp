/*
 * Turns the command line into one run of the desktop app. A line that doesn't parse prints its
 * error and the usage to stderr and exits with 2, while a request for help prints the usage to
 * stdout and exits with 0. Otherwise the app gets a function that makes its first scene, either a
 * layout preview or the game's own start, and the result of run() becomes the exit code.
 */
#include <cstdio>

#include "app/desktop/CommandLine.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/GameStart.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/LayoutPreview.h"
#include "engine/scene/Scene.h"

int main(int argc, char* argv[]) {
  const kovo::CommandLine::Result parsed = kovo::CommandLine::parse(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "kovo: %s\n%s", parsed.error.c_str(), kovo::CommandLine::usage("kovo").c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(kovo::CommandLine::usage("kovo").c_str(), stdout);
    return 0;
  }
  kovo::DesktopApp app(parsed.options);
  app.setBuiltinAssets(KOVO_BUILTIN_ASSETS);
  const kovo::CommandLineOptions& options = parsed.options;
  if (!options.previewDocument.empty()) {
    app.setFirstScene([&options] {
      eng::Scene* preview =
          eng::LayoutPreview::createScene({options.previewDocument, options.previewTimeline, options.previewAt});
      return preview ? preview : eng::Scene::create();  // the log has said why
    });
    return app.run();
  }
  auto start = eng::RefPtr<kovo::GameStart>::adopt(new kovo::GameStart({parsed.options.level, parsed.options.continueGame, parsed.options.debugBoxes}));
  // Captured by reference, so start has to outlive run(); as a local of main it does.
  app.setFirstScene([&start] { return start->firstScene(); });
  return app.run();
}
