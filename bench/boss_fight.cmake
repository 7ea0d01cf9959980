eggborn_bench(NAME boss_fight DEPS eggborn_game PkgConfig::EPOXY)
