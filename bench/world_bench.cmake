eggborn_bench(NAME world_bench DEPS eggborn_game PkgConfig::EPOXY)
