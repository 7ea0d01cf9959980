eggborn_bench(NAME anim_bench DEPS eggborn_anim eggborn_engine)
