eggborn_bench(NAME prefs_bench DEPS eggborn_prefs)
