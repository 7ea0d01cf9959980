eggborn_bench(NAME render_frame DEPS eggborn_game PkgConfig::EPOXY)
