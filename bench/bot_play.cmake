eggborn_bench(NAME bot_play DEPS eggborn_game)
