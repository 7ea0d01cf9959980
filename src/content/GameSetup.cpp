#include "content/GameSetup.h"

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
#include "content/world/WorldScene.h"
#include "core/Action.h"
#include "core/GameLayers.h"
#include "flow/OtherSetting.h"
#include "host/Native_Selfad.h"
#include "host/SaveNotice.h"
#include "host/desktop/DesktopHost.h"
#include "platform/app/App.h"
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
    BindDefaultActions();
    DefineGameLayers();
    TableLoader::RegisterAll();
    LoadAllTables();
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
    // The clips are made once per process (the registry outlives a run's engine, as tests start many).
    static bool soundsMade = false;
    if (!soundsMade) {
        sounds::LoadGameAudio(engine::AudioClips());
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
