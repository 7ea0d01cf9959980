eggborn_bench(NAME audio_synth DEPS eggborn_game)
