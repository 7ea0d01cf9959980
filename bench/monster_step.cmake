eggborn_bench(NAME monster_step DEPS eggborn_game)
