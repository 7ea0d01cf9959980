eggborn_bench(NAME region_frame DEPS eggborn_game PkgConfig::EPOXY)
