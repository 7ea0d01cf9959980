eggborn_bench(NAME render_frame DEPS eggborn_render eggborn_ui eggborn_engine PkgConfig::EPOXY)
