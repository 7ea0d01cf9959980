#include "content/GameSetup.h"

#include <algorithm>
#include <thread>

#include "content/bosses/ArenaBosses.h"
#include "content/bosses/BossCommands.h"
#include "content/bosses/BossFitter.h"
#include "content/console/ConsoleCommands.h"
#include "content/console/WorldCommands.h"
#include "content/creatures/CreatureCommands.h"
#include "content/creatures/FallingProps.h"
#include "content/creatures/MonsterFitter.h"
#include "content/creatures/WorldEffects.h"
#include "content/creatures/WorldLife.h"
#include "content/effects/BossEffects.h"
#include "content/effects/SkillPrefabs.h"
#include "content/models/CreaturePrefabs.h"
#include "content/models/StandInModels.h"
#include "content/player/BeastInterface.h"
#include "content/player/PlayerConsole.h"
#include "content/sounds/GameAudio.h"
#include "content/start/BootScene.h"
#include "content/start/StartScene.h"
#include "content/tables/ContentFolder.h"
#include "content/tables/TableLoader.h"
#include "content/tables/Tables.h"
#include "content/tables/TextTable.h"
#include "content/world/WorldScene.h"
#include "core/Action.h"
#include "core/ActionBindings.h"
#include "core/GameLayers.h"
#include "flow/OtherSetting.h"
#include "host/Native_Selfad.h"
#include "host/SaveNotice.h"
#include "host/desktop/DesktopHost.h"
#include "menus/Language.h"
#include "platform/app/App.h"
#include "platform/app/StartupTrace.h"
#include "platform/audio/AudioClipRegistry.h"
#include "progression/EffectTable.h"
#include "progression/EggTable.h"
#include "progression/EnemyTable.h"
#include "progression/PlayerTable.h"
#include "progression/PropCardTable.h"
#include "progression/SkillTable.h"

namespace {
// Every table is read at start-up, so a broken content file stops the game at once with the file,
// entry and field at fault, not halfway through a fight.
void LoadAllTables() {
    PlayerTable::Instance();
    EnemyTable::Instance();
    EggTable::Instance();
    EffectTable::Instance();
    SkillTable::Instance();
    PropCardTable::Instance();
    OtherSetting::Instance();
}
}  // namespace

void SetUpGame(engine::App& app, const DesktopOptions& desktop) {
    // The bridge object of the scenes is "ADManager"; the host's callbacks are delivered to it.
    // The game's packaged data: the native ad card's button pictures, and the desktop host's test card.
    // Every content file comes from one folder: the source tree's assets/ or --assets DIR.
    ContentFolder::Set(app.options().assetsPath.empty() ? ContentFolder::Default()
                                                        : app.options().assetsPath);
    const std::string assets = ContentFolder::Get();
    HostSettings host = desktop.Host();
    if (host.nativeCardFolder.empty()) host.nativeCardFolder = assets + "/ads";
    Native_Selfad::dataFolder = assets + "/ads";
    InstallDesktopHost(app.engine(), host, "ADManager");
    // The default bindings, then the player's own from the store.
    ActionBindings::LoadStored();
    DefineGameLayers();
    TableLoader::RegisterAll();
    LoadAllTables();
    // The English table is read (and checked) now; the stored or the system's language applies.
    Language::TableLoader = [] { return LoadTextTable(ContentFolder::Path("texts/en.json")); };
    Language::TableLoader();
    Language::ApplyStored();
    engine::StartupMark("tables loaded");
    RegisterMonsterFitter();
    RegisterCreaturePrefabs();
    // The fights' effects first: the bosses' set only adds a blood spray where there is none.
    RegisterWorldEffects();
    RegisterBossFitter();
    RegisterBossEffects();
    RegisterSkillPrefabs();
    RegisterFallingProps();
    RegisterWorldLife();
    RegisterArenaBosses();
    // Any template still without a model gets a plain stand-in.
    RegisterStandInModels();
    engine::StartupMark("prefabs registered");
    // The clips are made once per process (the registry outlives a run's engine, as tests start many).
    static bool soundsMade = false;
    // In a window they are made on helper threads while the boot fade plays (the first clip asked for
    // waits for the rest); a headless run makes them at once, as before its first frame.
    if (!soundsMade) {
        if (app.options().headless) {
            sounds::LoadGameAudio(engine::AudioClips());
            engine::StartupMark("sounds ready");
        } else {
            // They start once the logo is on the screen (its first frame needs the cores and the
            // memory); a clip asked for before that has them all made on the spot.
            struct Making {
                std::function<void(engine::AudioClipRegistry&)> finish;
                bool settled = false;
            };
            auto making = std::make_shared<Making>();
            app.AfterFirstFrame([making] {
                if (making->settled || making->finish) return;
                // A few workers have them made well within the fade; more would only take cores from
                // its frames (the main thread compiling the renderer's code, the rasteriser's threads).
                const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
                making->finish = sounds::MakeGameAudioInBackground(std::clamp(cores - 1, 1u, 3u));
            });
            engine::AudioClips().AwaitBeforeUse([making](engine::AudioClipRegistry& clips) {
                making->settled = true;
                if (making->finish)
                    making->finish(clips);
                else
                    sounds::LoadGameAudio(clips);
                engine::StartupMark("sounds ready");
            });
        }
        soundsMade = true;
    }
    auto& scenes = app.engine().scenes();
    scenes.Register(0, "Boot", BuildBootScene);
    scenes.Register(1, "Start", BuildStartScene);
    scenes.Register(2, "World", BuildWorldScene);
    RegisterGameConsoleCommands();
    RegisterWorldConsoleCommands();
    // The player is told when progress cannot be saved (and when it can again).
    app.engine().AddSystem<SaveNotice>();
    RegisterCreatureCommands();
    RegisterBossCommands();
    RegisterPlayerConsoleCommands();
    RegisterBeastContent();
}
